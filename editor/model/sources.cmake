# The project model: sources and tests (included from editor/CMakeLists.txt).
pkg_check_modules(KQ_FONTS REQUIRED IMPORTED_TARGET freetype2 fontconfig)

target_sources(kqmodel PRIVATE
  model/FaceAliases.cpp
  model/FontEngine.cpp
  model/FreeTypeFontEngine.cpp
  model/LangDefine.cpp
  model/Languages.cpp
  model/PointFont.cpp
  model/SystemFonts.cpp
)
target_link_libraries(kqmodel PUBLIC PkgConfig::KQ_FONTS)

if(KQ_TESTS)
  kq_add_gtest(model_tests
    SOURCES
      model/tests/LanguagesTest.cpp
      model/tests/PointSizeSearchTest.cpp
      model/tests/FreeTypeFontEngineTest.cpp
      model/tests/SystemFontsTest.cpp
    LIBS kqmodel)
  target_include_directories(model_tests PRIVATE ${CMAKE_SOURCE_DIR}/platform/tests)
endif()
