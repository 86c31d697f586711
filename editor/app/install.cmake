# Install rules. The programs find their data beside them (lib/), so the
# program folder is one folder, <prefix>/libexec/kqconfig, holding the
# programs and the data tree; <prefix>/bin/KQconfig links to the editor.
# The desktop gets the editor's entry (opening a project hands it to the
# running editor), the project file type (*.ZVX) and the icon; a package's
# scripts or the desktop refresh their caches (update-mime-database,
# update-desktop-database) on install.
include(GNUInstallDirs)
set(KQ_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/kqconfig)

foreach(program KQconfig QWGui KQconfigLoader)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${KQ_PROGRAM_DIR})
  endif()
endforeach()
install(DIRECTORY ${CMAKE_SOURCE_DIR}/lib/ DESTINATION ${KQ_PROGRAM_DIR}/lib)
# The English set goes into a subfolder, where the editor does not look: the
# user turns English on by copying it into the program folder.
if(TARGET kq_translations)
  install(FILES ${CMAKE_BINARY_DIR}/translations/KQconfig_en.qm DESTINATION ${KQ_PROGRAM_DIR}/translations)
endif()
# The user manual, rendered at build time (tools/manualpdf).
if(TARGET manual)
  install(FILES "${CMAKE_BINARY_DIR}/bin/doc/User Manual.pdf" DESTINATION ${KQ_PROGRAM_DIR}/doc)
endif()
install(CODE "
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(CREATE_LINK \"../${KQ_PROGRAM_DIR}/KQconfig\"
       \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/KQconfig\" SYMBOLIC)
")

set(KQ_DESKTOP_DIR ${CMAKE_SOURCE_DIR}/editor/app/desktop)
install(FILES ${KQ_DESKTOP_DIR}/kqconfig.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KQ_DESKTOP_DIR}/kqconfig-project.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${KQ_DESKTOP_DIR}/kqconfig.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${KQ_DESKTOP_DIR}/kqconfig.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes
        RENAME application-x-kqconfig-project.svg)
