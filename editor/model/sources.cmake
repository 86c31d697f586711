# The project model: catalogues, languages and fonts, ports, project and
# image compiler. Included from editor/CMakeLists.txt, so paths are relative
# to editor/.
find_package(pugixml REQUIRED)
pkg_check_modules(KQ_FONTS REQUIRED IMPORTED_TARGET freetype2 fontconfig)
target_link_libraries(kqmodel PUBLIC pugixml::pugixml PkgConfig::KQ_FONTS kqpackage)

target_sources(kqmodel PRIVATE
  model/Addr.cpp
  model/AlarmItem.cpp
  model/AlarmTable.cpp
  model/CanvasScale.cpp
  model/CatalogueFiles.cpp
  model/CommuUtils.cpp
  model/DataTransferItem.cpp
  model/DataTransferList.cpp
  model/DspPrmCompiler.cpp
  model/DocumentHost.cpp
  model/EditorContext.cpp
  model/EditorState.cpp
  model/FaceAliases.cpp
  model/FontEngine.cpp
  model/FontFaceFile.cpp
  model/FontFamilyCache.cpp
  model/FontFamilyFile.cpp
  model/FreeTypeFontEngine.cpp
  model/HardwareCatalogue.cpp
  model/HardwareInfo.cpp
  model/HMIFrame.cpp
  model/Int64Format.cpp
  model/KQ820Doc.cpp
  model/KQ820DocEdits.cpp
  model/KQ820Project.cpp
  model/LangDefine.cpp
  model/Languages.cpp
  model/PackageSources.cpp
  model/PanelSetting.cpp
  model/PLCConfig.cpp
  model/PLCLibrary.cpp
  model/PointFont.cpp
  model/PortCan.cpp
  model/PortCom.cpp
  model/PortSection.cpp
  model/ProjectProcedures.cpp
  model/ProjectClasses.cpp
  model/ScreenSection.cpp
  model/SystemFonts.cpp
  model/TextHelpers.cpp
  model/TrendBufferSet.cpp
  model/TrendSection.cpp
  model/XmlFile.cpp
)

if(KQ_TESTS)
  kq_add_gtest(model_tests
    SOURCES
      model/tests/AddrTest.cpp
      model/tests/AlarmTableTest.cpp
      model/tests/CatalogueHome.cpp
      model/tests/CatalogueMessagesTest.cpp
      model/tests/CommuUtilsTest.cpp
      model/tests/DataTransferTest.cpp
      model/tests/DocumentEditsTest.cpp
      model/tests/DspPrmCompilerTest.cpp
      model/tests/EditorStateTest.cpp
      model/tests/FontFamilyCacheTest.cpp
      model/tests/FreeTypeFontEngineTest.cpp
      model/tests/HardwareTest.cpp
      model/tests/HelpersTest.cpp
      model/tests/HMIFrameTest.cpp
      model/tests/KQ820DocTest.cpp
      model/tests/LanguagesTest.cpp
      model/tests/PackageSourcesTest.cpp
      model/tests/PanelSettingTest.cpp
      model/tests/PLCConfigTest.cpp
      model/tests/PLCLibraryTest.cpp
      model/tests/PointSizeSearchTest.cpp
      model/tests/PortTest.cpp
      model/tests/ProjectFileTest.cpp
      model/tests/ProjectFramesTest.cpp
      model/tests/ProjectPortsTest.cpp
      model/tests/ScreenSectionTest.cpp
      model/tests/ShippedLibTest.cpp
      model/tests/SystemFontsTest.cpp
      model/tests/TrendSectionTest.cpp
      model/tests/XmlFileTest.cpp
    LIBS kqmodel elements_testsupport samplegenlib) # samplegenlib: building whole projects
  target_include_directories(model_tests PRIVATE ${CMAKE_SOURCE_DIR}/platform/tests
                             ${CMAKE_CURRENT_LIST_DIR}/../elements/tests)
endif()
