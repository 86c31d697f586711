# The editor's shell: main frame, view, canvas, view messages, the command
# table, the message and file-dialog seams and the Qt helpers. Included from
# editor/CMakeLists.txt, so paths are relative to editor/. Add a source as
# one line below, a test program with kq_add_editor_test.
target_sources(kqeditor PRIVATE
  shell/MainFrame.cpp
  shell/TerminateWatcher.cpp
)

# The program starts, shows its window and closes cleanly.
kq_add_editor_test(MainFrameTest SOURCES shell/tests/MainFrameTest.cpp)
if(TARGET MainFrameTest)
  add_dependencies(MainFrameTest KQconfig)
endif()
