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
