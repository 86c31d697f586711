# The editor's property pages and dialogs. Included from
# editor/CMakeLists.txt, so paths are relative to editor/. Add a source as one
# line below (target_sources(kqpages PRIVATE pages/Foo.cpp)), a test program
# per page or dialog with kq_add_editor_test(FooPageTest SOURCES
# pages/tests/FooPageTest.cpp).
#
# How a page or dialog plugs into the shell (it includes nothing from
# shell/: the library kqpages sees only widgets/ and the model):
# - A page is a QWidget and a CMsgTarget (widgets/MsgTarget.h): the view
#   sends it the view messages it needs (WM_ELEMENT_SIZE_DRAGGED to the
#   element page).
# - It changes the project only through the document's operations and sends
#   no repaint or reload messages: the document's change reaches the view,
#   which repaints and refreshes the pages. The main frame's commands it
#   runs through widgets/MainCommands.h.
# - It fills its controls with the helpers of ComboHelpers.h, CommuCombos.h
#   and WindowHelpers.h (widgets/), which tell nobody; it reacts to the user through
#   user-action signals (activated, textEdited, clicked), so loading it
#   writes nothing back.
# - Messages through ShowMessage (platform/Messages.h), file and folder
#   choosers through FileDialogs.h; never QMessageBox or QFileDialog.
# - Its test: one Qt Test class, CShellTestSeams for scripted answers, a
#   check that attach + load leaves the document unmodified, and a
#   SaveScreenshot (tests/support/EditorTestSupport.h).

target_sources(kqpages PRIVATE pages/ComPortDlg.cpp)

# The PC communication port dialog.
kq_add_editor_test(ComPortDlgTest SOURCES pages/tests/ComPortDlgTest.cpp)

target_sources(kqpages PRIVATE
  pages/DecimalTextRules.cpp
  pages/DisabledItemCombo.cpp
  pages/CheckedEdit.cpp
  pages/EditKeys.cpp
  pages/ElementPages.cpp
  pages/FocusPage.cpp
  pages/NumberField.cpp
  pages/OkCancelRow.cpp
  pages/NumEdit.cpp
  pages/NumEditRules.cpp
  pages/NumSpin.cpp
  pages/PaneRanges.cpp
  pages/PositionPage.cpp
  pages/PropPage.cpp
  pages/RegisterEdit.cpp
  pages/SizePage.cpp
  pages/TextChange.cpp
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
kq_add_page_test(GeometryPanesTest SOURCES pages/tests/GeometryPanesTest.cpp LIBS elements_testsupport)
if(KQ_TESTS)
  kq_add_gtest(PageRulesTest SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/PageRulesTest.cpp LIBS kqpages)
endif()

target_sources(kqpages PRIVATE
  pages/AddrDlg.cpp
  pages/AddrPage.cpp
  pages/AddrPaneRules.cpp
)
kq_add_page_test(AddrPageTest SOURCES pages/tests/AddrPageTest.cpp)

target_sources(kqpages PRIVATE pages/ScreenNumberDialog.cpp pages/NewFrameDlg.cpp pages/CopyFrameDlg.cpp pages/FramePropertyDlg.cpp)
kq_add_page_test(ScreenDialogsTest SOURCES pages/tests/ScreenDialogsTest.cpp)

# The new-project wizard and the communication settings.
target_sources(kqpages PRIVATE pages/NewProjectRules.cpp)
if(KQ_TESTS)
  kq_add_gtest(NewProjectRulesTest SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/NewProjectRulesTest.cpp LIBS kqpages)
endif()
target_sources(kqpages PRIVATE
  pages/CommAdvancedDlg.cpp
  pages/NewProjectHmi.cpp
  pages/NewProjectName.cpp
  pages/NewProjectPlc.cpp
  pages/NewProjectWizard.cpp
  pages/PortCanDlg.cpp
  pages/PortPlcDlg.cpp
)
kq_add_editor_test(NewProjectWizardTest SOURCES pages/tests/NewProjectWizardTest.cpp)
if(TARGET NewProjectWizardTest)
  target_include_directories(NewProjectWizardTest PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../model/tests)
  add_dependencies(NewProjectWizardTest kqtool)
endif()

# The register field, bar graph and trend graph pages.
target_sources(kqpages PRIVATE
  pages/BarGEPage.cpp
  pages/DecimalValue.cpp
  pages/GraphScaleRules.cpp
  pages/PanePlace.cpp
  pages/RegisterFieldRules.cpp
  pages/RegisterGEPage.cpp
  pages/ScaleGraphPage.cpp
  pages/TrendGEPage.cpp
  pages/WidthCombo.cpp
)
if(KQ_TESTS)
  kq_add_gtest(ValuePageRulesTest SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/ValuePageRulesTest.cpp LIBS kqpages)
endif()
kq_add_page_test(RegisterGEPageTest SOURCES pages/tests/RegisterGEPageTest.cpp LIBS elements_testsupport)
kq_add_page_test(BarGEPageTest SOURCES pages/tests/BarGEPageTest.cpp LIBS elements_testsupport)
kq_add_page_test(TrendGEPageTest SOURCES pages/tests/TrendGEPageTest.cpp LIBS elements_testsupport)

# The language and face choosers of the text elements and the alarm list,
# and the language settings dialog.
target_sources(kqpages PRIVATE pages/LangFontChooser.cpp pages/LangSetDlg.cpp pages/TextPageQuestions.cpp)
kq_add_page_test(LangSetDlgTest SOURCES pages/tests/LangSetDlgTest.cpp)

# The static text and dynamic text pages.
target_sources(kqpages PRIVATE pages/GridEditDelegate.cpp pages/StaticTextPage.cpp pages/DynamicTextPage.cpp)
kq_add_page_test(StaticTextPageTest SOURCES pages/tests/StaticTextPageTest.cpp LIBS elements_testsupport)
kq_add_page_test(DynamicTextPageTest SOURCES pages/tests/DynamicTextPageTest.cpp LIBS elements_testsupport)

# The panel settings dialog and the data-transfer dialogs.
target_sources(kqpages PRIVATE
  pages/AddrListText.cpp
  pages/DataTransferDlg.cpp
  pages/DataTransferListDlg.cpp
  pages/DataTransferRules.cpp
  pages/GlobalSettingDlg.cpp
  pages/GlobalSettingRules.cpp
  pages/PaneHost.cpp
)
kq_add_page_test(GlobalSettingDlgTest SOURCES pages/tests/GlobalSettingDlgTest.cpp)
kq_add_page_test(DataTransferDlgTest SOURCES pages/tests/DataTransferDlgTest.cpp LIBS elements_testsupport)
if(TARGET DataTransferDlgTest)
  # One task is run by the panel runtime, as qwrun runs it, when the
  # simulator is built (its target is made after the editor's).
  target_link_libraries(DataTransferDlgTest PRIVATE $<TARGET_NAME_IF_EXISTS:qwrunlib>)
  target_compile_definitions(DataTransferDlgTest PRIVATE $<$<TARGET_EXISTS:qwrunlib>:KQ_HAVE_QWRUN>)
endif()

# The ASCII string page and the alarm/event list page.
target_sources(kqpages PRIVATE
  pages/AsciiGEPage.cpp
  pages/AsciiPageRules.cpp
  pages/EventListGEPage.cpp
  pages/EventListPageRules.cpp
)
kq_add_page_test(AsciiGEPageTest SOURCES pages/tests/AsciiGEPageTest.cpp LIBS elements_testsupport)
kq_add_page_test(EventListGEPageTest SOURCES pages/tests/EventListGEPageTest.cpp LIBS elements_testsupport)

# The lamp, picture and function-key pages with the key's action panes.
target_sources(kqpages PRIVATE
  pages/BitSetPage.cpp
  pages/FunckeyGEPage.cpp
  pages/FunckeyPageRules.cpp
  pages/JumpFramePage.cpp
  pages/LedGEPage.cpp
  pages/PictureGEPage.cpp
  pages/WordSetPage.cpp
)
if(KQ_TESTS)
  kq_add_gtest(FunckeyPageRulesTest SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/FunckeyPageRulesTest.cpp LIBS kqpages)
endif()
kq_add_page_test(LedGEPageTest SOURCES pages/tests/LedGEPageTest.cpp LIBS elements_testsupport)
kq_add_page_test(PictureGEPageTest SOURCES pages/tests/PictureGEPageTest.cpp LIBS elements_testsupport)
kq_add_page_test(FunckeyGEPageTest SOURCES pages/tests/FunckeyGEPageTest.cpp LIBS elements_testsupport)

# Every element page and pane above in English (the build's English set) and
# in Chinese: no Chinese left, nothing clipped, the captions kept.
kq_add_editor_test(EnglishElementPagesTest SOURCES pages/tests/EnglishElementPagesTest.cpp LIBS elements_testsupport)

# The alarm list and alarm entry dialogs.
target_sources(kqpages PRIVATE pages/AlarmDialogRules.cpp pages/AlarmItemDlg.cpp pages/AlarmListDlg.cpp pages/ItemListButtons.cpp)
if(KQ_TESTS)
  kq_add_gtest(AlarmDialogRulesTest LIBS kqpages SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/AlarmDialogRulesTest.cpp ${CMAKE_CURRENT_LIST_DIR}/../model/tests/CatalogueHome.cpp)
  if(TARGET AlarmDialogRulesTest)
    target_include_directories(AlarmDialogRulesTest PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../model/tests)
  endif()
endif()
kq_add_page_test(AlarmDialogsTest SOURCES pages/tests/AlarmDialogsTest.cpp)
if(TARGET AlarmDialogsTest)
  add_dependencies(AlarmDialogsTest kqtool qwrun) # an alarm made in the dialogs runs in the simulator
endif()

# Every dialog above in both languages: no CJK text with the English set,
# nothing cut in either.
kq_add_editor_test(EnglishDialogsTest SOURCES pages/tests/EnglishDialogsTest.cpp)
