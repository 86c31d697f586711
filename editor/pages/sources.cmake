# The editor's property pages and dialogs. Included from
# editor/CMakeLists.txt, so paths are relative to editor/. Add a source as one
# line below (target_sources(kqeditor PRIVATE pages/Foo.cpp)), a test program
# per page or dialog with kq_add_editor_test(FooPageTest SOURCES
# pages/tests/FooPageTest.cpp).
target_sources(kqeditor PRIVATE
  pages/DecimalTextRules.cpp
  pages/DisabledItemCombo.cpp
  pages/EditKeys.cpp
  pages/FocusPage.cpp
  pages/NumberField.cpp
  pages/NumEdit.cpp
  pages/NumEditRules.cpp
  pages/NumSpin.cpp
  pages/PaneRanges.cpp
  pages/PositionPage.cpp
  pages/PropPage.cpp
  pages/RegisterEdit.cpp
  pages/SizePage.cpp
)

if(TARGET kqeditor_testsupport)
  target_sources(kqeditor_testsupport PRIVATE tests/support/PageTestSupport.cpp)
  target_include_directories(kqeditor_testsupport PUBLIC ${CMAKE_CURRENT_LIST_DIR}/../model/tests)
endif()

# kq_add_page_test(NAME SOURCES ...): a widget test program of pages and
# panes, run twice: as it is, and under a decimal-comma locale.
function(kq_add_page_test name)
  kq_add_editor_test(${name} ${ARGN})
  if(TARGET ${name})
    add_test(NAME ${name}DecimalComma COMMAND ${name})
    set_tests_properties(${name}DecimalComma PROPERTIES TIMEOUT 120 ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;KQ_SOURCE_DIR=${CMAKE_SOURCE_DIR};KQ_BUILD_DIR=${CMAKE_BINARY_DIR};KQ_DECIMAL_COMMA=1;LC_ALL=de_DE.UTF-8")
  endif()
endfunction()

kq_add_page_test(EditControlsTest SOURCES pages/tests/EditControlsTest.cpp)
kq_add_page_test(GeometryPanesTest SOURCES pages/tests/GeometryPanesTest.cpp)
if(KQ_TESTS)
  kq_add_gtest(PageRulesTest SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/PageRulesTest.cpp LIBS kqeditor)
endif()
