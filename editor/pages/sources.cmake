# The editor's property pages and dialogs. Included from
# editor/CMakeLists.txt, so paths are relative to editor/. Add a source as one
# line below (target_sources(kqeditor PRIVATE pages/Foo.cpp)), a test program
# per page or dialog with kq_add_editor_test(FooPageTest SOURCES
# pages/tests/FooPageTest.cpp).
target_sources(kqeditor PRIVATE pages/ComPortDlg.cpp)

# The PC communication port dialog.
kq_add_editor_test(ComPortDlgTest SOURCES pages/tests/ComPortDlgTest.cpp)
