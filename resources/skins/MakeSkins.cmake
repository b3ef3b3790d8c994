# Makes the carried skin files: run as
#   cmake -DOUTPUT_DIR=<folder> -P MakeSkins.cmake
# Each skin of Skins.cmake becomes <OUTPUT_DIR>/<name>.she: the kit's header
# with the skin's palette, the style sheet Skin.qss.in in the skin's colours,
# and a closing comment that pads the file to its catalogue length.
cmake_minimum_required(VERSION 3.22)

set(kHexDigits "0123456789abcdef")

# rrggbb -> a list of three numbers.
function(colour_components colour out)
    set(components)
    foreach(at 0 2 4)
        string(SUBSTRING "${colour}" ${at} 2 pair)
        math(EXPR value "0x${pair}")
        list(APPEND components ${value})
    endforeach()
    set(${out} ${components} PARENT_SCOPE)
endfunction()

# The colour percent of the way from first to second, as #rrggbb.
function(mix_colours first second percent out)
    colour_components(${first} from)
    colour_components(${second} to)
    set(result "#")
    foreach(i 0 1 2)
        list(GET from ${i} a)
        list(GET to ${i} b)
        math(EXPR value "(${a} * (100 - ${percent}) + ${b} * ${percent} + 50) / 100")
        math(EXPR high "${value} / 16")
        math(EXPR low "${value} % 16")
        string(SUBSTRING "${kHexDigits}" ${high} 1 highDigit)
        string(SUBSTRING "${kHexDigits}" ${low} 1 lowDigit)
        string(APPEND result "${highDigit}${lowDigit}")
    endforeach()
    set(${out} "${result}" PARENT_SCOPE)
endfunction()

file(READ "${CMAKE_CURRENT_LIST_DIR}/Skin.qss.in" kStyleSheetTemplate)

function(skin name length)
    cmake_parse_arguments(PARSE_ARGV 2 S "" "FRAME;LINK;RADIUS;GLOSS" "WINDOW;BAR;BUTTON;ACCENT;BAR_ACCENT;CONTENT")
    list(GET S_WINDOW 0 window)
    list(GET S_BUTTON 0 button)
    list(GET S_BUTTON 1 button2)

    # The names Skin.qss.in uses.
    set(WINDOW "#${window}")
    list(GET S_WINDOW 1 text)
    set(WINDOW_TEXT "#${text}")
    set(MENU "${WINDOW}")
    set(MENU_TEXT "${WINDOW_TEXT}")
    list(GET S_BAR 0 colour)
    set(BAR "#${colour}")
    list(GET S_BAR 1 colour)
    set(BAR2 "#${colour}")
    list(GET S_BAR 2 colour)
    set(BAR_TEXT "#${colour}")
    list(GET S_BUTTON 2 buttonText)
    set(BUTTON_TEXT "#${buttonText}")
    set(FRAME "#${S_FRAME}")
    list(GET S_ACCENT 0 colour)
    set(ACCENT "#${colour}")
    list(GET S_ACCENT 1 colour)
    set(ACCENT_TEXT "#${colour}")
    if(NOT S_BAR_ACCENT)
        set(S_BAR_ACCENT ${S_ACCENT})
    endif()
    list(GET S_BAR_ACCENT 0 colour)
    set(BAR_ACCENT "#${colour}")
    list(GET S_BAR_ACCENT 1 colour)
    set(BAR_ACCENT_TEXT "#${colour}")
    list(GET S_WINDOW 1 windowText)
    mix_colours(${windowText} ${window} 50 MENU_DISABLED_TEXT)
    set(RADIUS ${S_RADIUS})
    if(S_GLOSS)
        mix_colours(${button} ${button2} 30 upper)
        mix_colours(${button} ${button2} 70 lower)
        set(BUTTON_STOPS "stop: 0 #${button}, stop: 0.49 ${upper}, stop: 0.5 ${lower}, stop: 1 #${button2}")
    else()
        set(BUTTON_STOPS "stop: 0 #${button}, stop: 1 #${button2}")
    endif()
    mix_colours(${button} ${button2} 50 buttonMiddle)
    set(BUTTON_PRESSED_STOPS "stop: 0 #${button2}, stop: 1 ${buttonMiddle}")
    string(SUBSTRING "${buttonMiddle}" 1 6 middle)
    mix_colours(${buttonText} ${middle} 50 BUTTON_DISABLED_TEXT)
    string(CONFIGURE "${kStyleSheetTemplate}" styleSheet @ONLY)

    list(GET S_CONTENT 0 base)
    list(GET S_CONTENT 1 contentText)
    mix_colours(${contentText} ${base} 50 placeholder)
    string(CONCAT header
        "/* SkinH_EL skin 1\n"
        "name: ${name}\n"
        "window: ${WINDOW}\n"
        "window-text: ${WINDOW_TEXT}\n"
        "base: #${base}\n"
        "alternate-base: #${base}\n"
        "text: #${contentText}\n"
        "placeholder-text: ${placeholder}\n"
        "button: ${buttonMiddle}\n"
        "button-text: ${BUTTON_TEXT}\n"
        "highlight: ${ACCENT}\n"
        "highlighted-text: ${ACCENT_TEXT}\n"
        "link: #${S_LINK}\n"
        "link-visited: #${S_LINK}\n"
        "tool-tip-base: #${base}\n"
        "tool-tip-text: #${contentText}\n"
        "*/\n")

    # The closing comment: lines of spaces between its opening and its end.
    set(opening "\n/*\n")
    set(closing "*/\n")
    string(LENGTH "${header}${styleSheet}${opening}${closing}" used)
    math(EXPR fill "${length} - ${used}")
    if(fill LESS 0)
        message(FATAL_ERROR "skin ${name} is ${used} bytes, longer than its catalogue length ${length}")
    endif()
    math(EXPR lines "${fill} / 80")
    math(EXPR rest "${fill} % 80")
    string(REPEAT " " 79 line)
    string(REPEAT "${line}\n" ${lines} padding)
    string(REPEAT " " ${rest} tail)
    set(contents "${header}${styleSheet}${opening}${padding}${tail}${closing}")

    string(LENGTH "${contents}" made)
    if(NOT made EQUAL length)
        message(FATAL_ERROR "skin ${name} came out at ${made} bytes instead of ${length}")
    endif()
    file(WRITE "${OUTPUT_DIR}/${name}.she" "${contents}")
endfunction()

include("${CMAKE_CURRENT_LIST_DIR}/Skins.cmake")
