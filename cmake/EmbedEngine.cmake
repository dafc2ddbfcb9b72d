# Writes the engine script's source: dist-engine/engine.js (the front end's engine built for hosts
# without a window) becomes constant data of the executable through .incbin, followed by a NUL so
# it can be handed to JavaScriptCore as a C string. Depends only on the script's bytes.
function(corvana_embed_engine SCRIPT OUTPUT)
  if(NOT EXISTS "${SCRIPT}")
    message(FATAL_ERROR "No engine script at ${SCRIPT}: build the front end first (scripts/build.sh).")
  endif()
  set(content "// Generated from the engine script by cmake/EmbedEngine.cmake. Do not edit.\n#include <cstddef>\n\n__asm__(\n    \".section .rodata\\n\"\n    \".global corvana_engine_script_begin, corvana_engine_script_end\\n\"\n    \".hidden corvana_engine_script_begin, corvana_engine_script_end\\n\"\n    \".balign 16\\n\"\n    \"corvana_engine_script_begin:\\n\"\n    \".incbin \\\"${SCRIPT}\\\"\\n\"\n    \"corvana_engine_script_end:\\n\"\n    \".byte 0\\n\"\n    \".previous\\n\");\n\nextern \"C\" const char corvana_engine_script_begin[];\nextern \"C\" const char corvana_engine_script_end[];\n\nextern const char* const kEngineScript = corvana_engine_script_begin;\nextern const size_t kEngineScriptSize = static_cast<size_t>(corvana_engine_script_end - corvana_engine_script_begin);\n")
  file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT "${content}" @ONLY)
  set_source_files_properties("${OUTPUT}" PROPERTIES OBJECT_DEPENDS "${SCRIPT}" GENERATED TRUE)
endfunction()
