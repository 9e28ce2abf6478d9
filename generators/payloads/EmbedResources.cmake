# velmora_embed_resources(TARGET NAME PAYLOAD_FILE [NAME PAYLOAD_FILE ...])
# Wraps each payload file into a resource image and assembles the images into the object
# library TARGET (assembler .incbin), each between the symbols
# velmora_resource_<name>_begin and velmora_resource_<name>_end that
# carried/EmbeddedResources.cpp lists.
function(velmora_embed_resources target)
    set(asm "${CMAKE_CURRENT_BINARY_DIR}/${target}.S")
    set(asm_text ".section .note.GNU-stack,\"\",@progbits\n")
    set(images "")
    set(args ${ARGN})
    while(args)
        list(POP_FRONT args name payload)
        string(TOLOWER "${name}" symbol)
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
    set_source_files_properties("${asm}" PROPERTIES OBJECT_DEPENDS "${images}")
    add_custom_target(${target}_images DEPENDS ${images})
    add_library(${target} OBJECT "${asm}")
    add_dependencies(${target} ${target}_images)
endfunction()
