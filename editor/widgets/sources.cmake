# The widget toolkit the pages and the shell stand on: control helpers
# (WindowHelpers, ComboHelpers, CommuCombos), the message target every
# window derives from, the command ids, the road to the main frame's
# commands and the one road of modal sub-dialogs. Included from
# editor/CMakeLists.txt, so paths are relative to editor/. It knows the
# model, never the pages or the shell.
target_sources(kqwidgets PRIVATE
  widgets/ComboHelpers.cpp
  widgets/CommuCombos.cpp
  widgets/MainCommands.cpp
  widgets/MsgTarget.cpp
  widgets/SubDialogs.cpp
  widgets/WindowHelpers.cpp
)
