# The editor's property pages and dialogs. Included from
# editor/CMakeLists.txt, so paths are relative to editor/. Add a source as one
# line below (target_sources(kqeditor PRIVATE pages/Foo.cpp)), a test program
# per page or dialog with kq_add_editor_test(FooPageTest SOURCES
# pages/tests/FooPageTest.cpp).
