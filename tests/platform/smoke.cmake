# Runs the game headless for a second of frames and checks the screenshot it leaves.
# The player's files go to a fresh folder of the build, never the user's own.
file(REMOVE ${OUT})
file(REMOVE_RECURSE ${OUT}.documents)
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                        ${TINDORA} --headless --frames 30 --screenshot ${OUT} --documents ${OUT}.documents
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "tindora ended with status ${status}")
endif()
if(NOT EXISTS ${OUT})
    message(FATAL_ERROR "no screenshot written")
endif()
file(READ ${OUT} header LIMIT 24 HEX)
string(SUBSTRING "${header}" 0 16 signature)
string(SUBSTRING "${header}" 32 16 size)
if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "screenshot is not a PNG: ${signature}")
endif()
# IHDR: width then height, 4 bytes each: 480 x 320.
if(NOT size STREQUAL "000001e000000140")
    message(FATAL_ERROR "screenshot is not 480 x 320: ${size}")
endif()
