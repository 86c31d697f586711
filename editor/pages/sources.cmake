# The editor's property pages and dialogs. Included from
# editor/CMakeLists.txt, so paths are relative to editor/. Add a source as one
# line below (target_sources(kqeditor PRIVATE pages/Foo.cpp)), a test program
# per page or dialog with kq_add_editor_test(FooPageTest SOURCES
# pages/tests/FooPageTest.cpp).
#
# How a page or dialog plugs into the shell (see the headers in shell/):
# - A page is a QWidget and a CMsgTarget (MsgTarget.h): the view sends it the
#   view messages it needs (WM_ELEMENT_SIZE_DRAGGED to the element page).
# - It changes the project only through the document's operations; after
#   changing an element it calls NotifyElementChanged (ShellWindows.h).
# - It fills its controls with the helpers of ComboHelpers.h, CommuCombos.h
#   and WindowHelpers.h, which tell nobody; it reacts to the user through
#   user-action signals (activated, textEdited, clicked), so loading it
#   writes nothing back.
# - Messages through ShowMessage (platform/Messages.h), file and folder
#   choosers through FileDialogs.h; never QMessageBox or QFileDialog.
# - Its test: one Qt Test class, CShellTestSeams for scripted answers, a
#   check that attach + load leaves the document unmodified, and a
#   SaveScreenshot (tests/support/EditorTestSupport.h).

target_sources(kqeditor PRIVATE pages/ComPortDlg.cpp)

# The PC communication port dialog.
kq_add_editor_test(ComPortDlgTest SOURCES pages/tests/ComPortDlgTest.cpp)
