# Stock button glyphs, drawn as 16-colour XPM text images; each holds the
# enabled and the disabled picture side by side. Built into every program that
# links the layer, as "glyphs/<file>".
tallymere_embed(tallymere_platform glyphs
  ${CMAKE_CURRENT_LIST_DIR}/glyphs/BBCLOSE.xpm ${CMAKE_CURRENT_LIST_DIR}/glyphs/BBOK.xpm)
