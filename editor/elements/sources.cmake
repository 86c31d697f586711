# Display elements: dot fonts, glyphs, the raster element pictures are drawn
# on and the drawing helpers, the element base and its compile records, the
# bitmap library and the element kinds.
# Paths are relative to editor/.
target_sources(kqmodel PRIVATE
  elements/AsciiGE.cpp
  elements/BarGE.cpp
  elements/CharBitmap.cpp
  elements/CompileDict.cpp
  elements/DotFonts.cpp
  elements/ElementText.cpp
  elements/ElementClasses.cpp
  elements/EventListGE.cpp
  elements/FunckeyActions.cpp
  elements/FunckeyGE.cpp
  elements/DynamicText.cpp
  elements/GlyphDrawing.cpp
  elements/GraphElement.cpp
  elements/GraphElementCompile.cpp
  elements/GraphElementDraw.cpp
  elements/LedGE.cpp
  elements/LinePen.cpp
  elements/MemoryCanvas.cpp
  elements/MonoBmp.cpp
  elements/MonoRaster.cpp
  elements/PictureGE.cpp
  elements/Raster.cpp
  elements/RasterBlit.cpp
  elements/RectUtils.cpp
  elements/RegisterGE.cpp
  elements/ResizeHandles.cpp
  elements/ScaleValue.cpp
  elements/SingleColorBitmapLib.cpp
  elements/SingleColorBitmapLibItem.cpp
  elements/TrendGE.cpp
  elements/StaticText.cpp
  elements/TextItem.cpp
)

if(KQ_TESTS)
  # Test aids the element tests share: the image walker, which reads blocks
  # and records back out of an image, a writer of small bitmap files, the
  # bytes of compiled and stored elements, font engines with known glyphs,
  # and a program folder set for one test.
  add_library(elements_testsupport STATIC
    ${CMAKE_CURRENT_LIST_DIR}/tests/support/ElementBytes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/support/ImageWalker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/support/ScopedProgramFolder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/support/PanelImageReader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/support/TestBmp.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/support/TestFontEngine.cpp
  )
  target_include_directories(elements_testsupport PUBLIC ${CMAKE_CURRENT_LIST_DIR}/tests/support)
  target_link_libraries(elements_testsupport PUBLIC kqmodel kqplatform)

  kq_add_gtest(elements_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/tests/AsciiGETest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/BarGETest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/CharBitmapTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/CompileDictTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/DotFontsTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/DynamicTextTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/ElementCompileTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/EventListGETest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/ElementTextTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/FontSheetTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/FunckeyGETest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/GlyphDrawingTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/GraphElementTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/LedGETest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/LinePenTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/MonoBmpTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/PictureGETest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/RasterTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/RectUtilsTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/RegisterGETest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/SingleColorBitmapLibTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/TrendGETest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/StaticTextTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/TextItemTest.cpp
    LIBS kqmodel elements_testsupport)
  target_include_directories(elements_tests PRIVATE ${CMAKE_SOURCE_DIR}/platform/tests)
endif()
