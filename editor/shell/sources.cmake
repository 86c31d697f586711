# The editor's shell: main frame, view, canvas, view messages, the command
# table and the Qt helpers. Included from
# editor/CMakeLists.txt, so paths are relative to editor/. Add a source as
# one line below, a test program with kq_add_editor_test.
target_sources(kqeditor PRIVATE
  shell/CmdTarget.cpp
  shell/KQ820App.cpp
  shell/LockKeys.cpp
  shell/ShellImages.cpp
  shell/ToolbarMenu.cpp
  shell/WrapToolBar.cpp
  shell/images/images.qrc
  shell/CommandActions.cpp
  shell/CommandRouter.cpp
  shell/CommandTable.cpp
  shell/FieldKeys.cpp
  shell/CursorClip.cpp
  shell/MainFrame.cpp
  shell/MissionDlg.cpp
  shell/ShellDocumentHost.cpp
  shell/OpenLock.cpp
  shell/ProgramLauncher.cpp
  shell/QtProcessRunner.cpp
  shell/ShellWindows.cpp
  shell/TerminateWatcher.cpp
)

# The pictures are SVG drawings in the resources.
find_package(Qt6 REQUIRED COMPONENTS Svg)
target_link_libraries(kqeditor PUBLIC Qt6::Svg)
set_target_properties(kqeditor PROPERTIES AUTORCC ON)
# The lock keys' state on X11: the keyboard extension of libX11.
find_package(X11)
if(X11_FOUND AND X11_Xkb_FOUND)
  target_link_libraries(kqeditor PRIVATE X11::X11)
  target_compile_definitions(kqeditor PRIVATE KQ_HAVE_XKB)
endif()

# The program starts, shows its window and closes cleanly.
kq_add_editor_test(MainFrameTest SOURCES shell/tests/MainFrameTest.cpp)
if(TARGET MainFrameTest)
  add_dependencies(MainFrameTest KQconfig)
endif()

# View messages, commands, menus, keys, tips, string table, file choosers.
kq_add_editor_test(ShellFrameworkTest SOURCES shell/tests/ShellFrameworkTest.cpp)

# Combo fillers, window helpers, spin-edit limits, cursor confinement.
kq_add_editor_test(ShellHelpersTest SOURCES shell/tests/ShellHelpersTest.cpp)

# Stub programs for the tests of the starts: the stub itself, and the
# folder helper that puts it in a temporary program folder.
if(TARGET kqeditor_testsupport)
  add_executable(kq_stub_program tests/support/StubProgram.cpp)
  set_target_properties(kq_stub_program PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_sources(kqeditor_testsupport PRIVATE tests/support/StubProgramFolder.cpp)
endif()

# Starting other programs: argument lists, the program folder only, start
# failures, detached starts without zombies.
kq_add_editor_test(ProgramLauncherTest SOURCES shell/tests/ProgramLauncherTest.cpp)
# The project open lock across processes.
kq_add_editor_test(OpenLockTest SOURCES shell/tests/OpenLockTest.cpp)
# The task dialog.
kq_add_editor_test(MissionDlgTest SOURCES shell/tests/MissionDlgTest.cpp)
foreach(test ProgramLauncherTest OpenLockTest MissionDlgTest)
  if(TARGET ${test})
    add_dependencies(${test} kq_stub_program)
  endif()
endforeach()

target_sources(kqeditor PRIVATE shell/CanvasGeometry.cpp shell/CanvasModel.cpp shell/EditTool.cpp shell/DrawWnd.cpp shell/OutlinePattern.cpp)

# The canvas's geometry, selection and arranging without a window.
kq_add_editor_test(CanvasModelTest SOURCES shell/tests/CanvasModelTest.cpp)

# The canvas widget driven with the mouse and the keys; the sample's first
# screen as a picture.
kq_add_editor_test(DrawWndTest SOURCES shell/tests/DrawWndTest.cpp LIBS elements_testsupport)

target_sources(kqeditor PRIVATE shell/ProjectTreeLabels.cpp shell/TreeItemRegistry.cpp shell/TreeCtrlEx.cpp shell/KQ820View.cpp
  shell/ViewPanes.cpp)

# The main view: project tree, page switching, the screen commands.
kq_add_editor_test(KQ820ViewTest SOURCES shell/tests/KQ820ViewTest.cpp LIBS elements_testsupport)

# The element clipboard.
target_sources(kqeditor PRIVATE
  shell/ClipboardData.cpp
  shell/ElementClipboard.cpp
)
kq_add_editor_test(ElementClipboardTest SOURCES shell/tests/ElementClipboardTest.cpp)

# The editing tools' shared state and the insert tool.
target_sources(kqeditor PRIVATE
  shell/EditToolState.cpp
  shell/InsertTool.cpp
)
kq_add_editor_test(InsertToolTest SOURCES shell/tests/InsertToolTest.cpp)

# The main frame's project commands, start-up and the desktop's hand-over.
find_package(Qt6 REQUIRED COMPONENTS Network)
target_link_libraries(kqeditor PUBLIC Qt6::Network)
target_sources(kqeditor PRIVATE
  shell/AboutDlg.cpp
  shell/MainFrameHost.cpp
  shell/RecentFileList.cpp
  shell/SettingsFile.cpp
  shell/ShellOpenServer.cpp
  shell/UserManual.cpp
)

# The project commands, the recent files, the hand-over from the desktop,
# compile, simulate and download with stub programs.
kq_add_editor_test(ProjectCommandsTest SOURCES shell/tests/ProjectCommandsTest.cpp LIBS elements_testsupport)
if(TARGET ProjectCommandsTest)
  add_dependencies(ProjectCommandsTest KQconfig kqtool kq_stub_program)
endif()

# The canvas always shows the document: every road that changes it, driven
# in the real editor, each step compared with a fresh render.
kq_add_editor_test(CanvasFollowsDocumentTest SOURCES shell/tests/CanvasFollowsDocumentTest.cpp
  LIBS elements_testsupport)

# The mouse and the keys in the real editor window: the pointer an insert
# holds, presses off the canvas, activation changes, an open drop-down's
# Escape; a seeded random walk.
kq_add_editor_test(EditorWindowInputTest SOURCES shell/tests/EditorWindowInputTest.cpp LIBS elements_testsupport)

# Every settings dialog and page opened and confirmed unchanged, on the
# sample and on a project holding values its controls cannot offer: the
# saved project keeps its bytes.
kq_add_editor_test(UnchangedConfirmTest SOURCES shell/tests/UnchangedConfirmTest.cpp LIBS elements_testsupport)

# The whole road through the editor as a user takes it, with the saved
# project compiled by kqtool and run by qwrun.
kq_add_editor_test(EditorRoadTest SOURCES tests/EditorRoadTest.cpp)
if(TARGET EditorRoadTest)
  add_dependencies(EditorRoadTest kqtool qwrun kq_stub_program)
endif()

# The shell in English and in Chinese: no Chinese text left with the English
# set, nothing cut off in either language.
kq_add_editor_test(EnglishShellTest SOURCES shell/tests/EnglishShellTest.cpp)
