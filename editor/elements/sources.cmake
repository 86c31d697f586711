# Display elements: dot fonts, glyphs, the raster element pictures are drawn
# on and the drawing helpers. Paths are relative to editor/.
target_sources(kqmodel PRIVATE
  elements/CharBitmap.cpp
  elements/DotFonts.cpp
  elements/GlyphDrawing.cpp
  elements/LinePen.cpp
  elements/MemoryCanvas.cpp
  elements/MonoRaster.cpp
  elements/Raster.cpp
  elements/RasterBlit.cpp
  elements/RectUtils.cpp
)

if(KQ_TESTS)
  kq_add_gtest(elements_tests
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/tests/CharBitmapTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/DotFontsTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/FontSheetTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/GlyphDrawingTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/LinePenTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/RasterTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/tests/RectUtilsTest.cpp
    LIBS kqmodel)
endif()
