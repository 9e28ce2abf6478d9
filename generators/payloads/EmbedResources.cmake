# SPDX-License-Identifier: GPL-3.0-or-later
# velmora_embed_resources(TARGET NAME PAYLOAD_FILE [NAME PAYLOAD_FILE ...])
# Wraps each payload file into a resource image and makes the static library TARGET: the
# images assembled in (assembler .incbin), each between the symbols
# velmora_resource_<name>_begin and velmora_resource_<name>_end, and the definition of
# payloads::EmbeddedResources() that lists them under their stored (upper-case) names.
function(velmora_embed_resources target)
    set(asm "${CMAKE_CURRENT_BINARY_DIR}/${target}.S")
    set(asm_text ".section .note.GNU-stack,\"\",@progbits\n")
    set(images "")
    set(symbols_text "")
    set(table_text "")
    set(args ${ARGN})
    while(args)
        list(POP_FRONT args name payload)
        string(TOLOWER "${name}" symbol)
        string(TOUPPER "${name}" stored)
        string(APPEND symbols_text
            "extern const std::uint8_t velmora_resource_${symbol}_begin[], "
            "velmora_resource_${symbol}_end[];\n")
        string(APPEND table_text
            "        {\"${stored}\", kResourceType, "
            "{velmora_resource_${symbol}_begin, velmora_resource_${symbol}_end}},\n")
        set(image "${CMAKE_CURRENT_BINARY_DIR}/resources/${symbol}.res")
        add_custom_command(OUTPUT "${image}"
            COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_CURRENT_BINARY_DIR}/resources"
            COMMAND velmora-make-resource-image "${payload}" "${image}"
            DEPENDS velmora-make-resource-image "${payload}"
            COMMENT "Wrapping ${name} as a resource image")
        list(APPEND images "${image}")
        string(APPEND asm_text
            ".section .rodata.velmora_${symbol},\"a\"\n.balign 16\n"
            ".global velmora_resource_${symbol}_begin\nvelmora_resource_${symbol}_begin:\n"
            ".incbin \"${image}\"\n"
            ".global velmora_resource_${symbol}_end\nvelmora_resource_${symbol}_end:\n")
    endwhile()
    file(CONFIGURE OUTPUT "${asm}" CONTENT "${asm_text}")
    set(table "${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp")
    string(CONCAT table_source
        "// Made by the build from the list of carried payloads.\n"
        "#include <cstdint>\n\n#include \"payloads/EmbeddedResources.h\"\n\n"
        "extern \"C\" {\n${symbols_text}}\n\n"
        "namespace velmora::payloads {\n\n"
        "std::span<const ResourceImage> EmbeddedResources() {\n"
        "    static const ResourceImage resources[] = {\n${table_text}    };\n"
        "    return resources;\n}\n\n}  // namespace velmora::payloads\n")
    file(CONFIGURE OUTPUT "${table}" CONTENT "${table_source}" @ONLY)
    set_source_files_properties("${asm}" PROPERTIES OBJECT_DEPENDS "${images}")
    add_custom_target(${target}_images DEPENDS ${images})
    add_library(${target} STATIC "${asm}" "${table}")
    target_link_libraries(${target} PUBLIC velmora_payloads)
    add_dependencies(${target} ${target}_images)
endfunction()
