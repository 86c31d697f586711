# The project model: catalogues, ports, project and image compiler.
# Included from editor/CMakeLists.txt, so paths are relative to editor/.
find_package(pugixml REQUIRED)
target_link_libraries(kqmodel PUBLIC pugixml::pugixml)

target_sources(kqmodel PRIVATE
  model/CatalogueFiles.cpp
  model/CommuUtils.cpp
  model/EditorState.cpp
  model/HardwareCatalogue.cpp
  model/HardwareInfo.cpp
  model/PLCConfig.cpp
  model/PLCLibrary.cpp
  model/XmlFile.cpp
)

if(KQ_TESTS)
  kq_add_gtest(model_tests
    SOURCES
      model/tests/CatalogueHome.cpp
      model/tests/CommuUtilsTest.cpp
      model/tests/HardwareTest.cpp
      model/tests/PLCConfigTest.cpp
      model/tests/PLCLibraryTest.cpp
      model/tests/ShippedLibTest.cpp
      model/tests/XmlFileTest.cpp
    LIBS kqmodel)
  target_include_directories(model_tests PRIVATE ${CMAKE_SOURCE_DIR}/platform/tests)
endif()
