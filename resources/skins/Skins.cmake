# The 22 skins the program carries, in catalogue order. Each is made into
# "<name>.she" of exactly its catalogue length from the colours here and the
# style sheet Skin.qss.in. Colours are given as rrggbb in hex:
#
#   WINDOW   background and text colour of windows, panels and menus
#   BAR      top, bottom and text colour of the menu bar and the status bar
#   BUTTON   top, bottom and text colour of push buttons
#   FRAME    the colour of borders around buttons, panels and views
#   ACCENT   background and text colour of selected items and selections,
#            and the colour of a focused button's ring
#   BAR_ACCENT  background and text colour of the menu bar's current item,
#            where it differs from ACCENT
#   CONTENT  background and text colour of text fields, lists and views
#   LINK     the colour of links
#   RADIUS   the corners' radius in pixels
#   GLOSS    ON for buttons with a glossy upper half
#
# Every text colour keeps a contrast of at least 4.5:1 against each of its
# backgrounds. The skins of the "皮肤" menu mark what is chosen and where the
# keys go by at least 3:1: ACCENT against CONTENT, WINDOW and the colours of
# BUTTON, and BAR_ACCENT (or ACCENT) against both colours of BAR.

skin(aero 51816 # silver white
    WINDOW f6f8fb 1c2530
    BAR f7f9fc c3ccd8 1c2530
    BUTTON ffffff c9d2dd 1c2530
    FRAME 8e9aa8 ACCENT 2f64a8 ffffff
    CONTENT ffffff 000000 LINK 1a4f9c
    RADIUS 3 GLOSS ON)
skin(asus 15923 # bright silver
    WINDOW f4f5f7 0b0d10
    BAR ffffff 7f8894 000000
    BUTTON ffffff 98a1ad 000000
    FRAME 4d5560 ACCENT 662400 ffffff
    CONTENT ffffff 000000 LINK 0d3a70
    RADIUS 4 GLOSS ON)
skin(black 25848
    WINDOW 1e1e1e e8e8e8
    BAR 2c2c2c 141414 f0f0f0
    BUTTON 3a3a3a 1c1c1c f0f0f0
    FRAME 4a4a4a ACCENT 5a5a5a ffffff
    CONTENT 2a2a2a e6e6e6 LINK 8fc1ff
    RADIUS 2 GLOSS ON)
skin(compact 41877
    WINDOW f4f6f8 20262d
    BAR dfe4ea cfd6de 20262d
    BUTTON f7f9fb e0e5ea 20262d
    FRAME a3adb8 ACCENT 4a6f96 ffffff
    CONTENT ffffff 111111 LINK 1f5a96
    RADIUS 0 GLOSS OFF)
skin(darkroyale 37885 # light black
    WINDOW 27292d f2f2f2
    BAR 6a6f78 43474e ffffff
    BUTTON 5c6068 3b3e44 ffffff
    FRAME 17181a ACCENT c0dbf8 000000
    CONTENT 3a3d42 f0f0f0 LINK bcdcff
    RADIUS 3 GLOSS ON)
skin(dogmax 32396
    WINDOW fbf4ea 3a2410
    BAR a85a14 7e3e06 ffffff
    BUTTON fff8ee efcf9f 3a2410
    FRAME b07a3c ACCENT 9a4e0c ffffff
    CONTENT fffdf9 1f1308 LINK 8a3f00
    RADIUS 5 GLOSS ON)
skin(elegance 30525
    WINDOW f8f4fa 2e1b3a
    BAR 6e4a85 4f3063 ffffff
    BUTTON fbf8fc dccde6 2e1b3a
    FRAME 8d72a0 ACCENT 6e4a85 ffffff
    CONTENT ffffff 1a1020 LINK 6a2a8f
    RADIUS 4 GLOSS OFF)
skin(enjoy 31848
    WINDOW f3faf0 1c3314
    BAR 8fcf6f 5fa83f 10240a
    BUTTON ffffff c9e8bb 1c3314
    FRAME 6f9f5a ACCENT 2f7a1c ffffff
    CONTENT ffffff 000000 LINK 2a6b14
    RADIUS 5 GLOSS ON)
skin(gem 29134
    WINDOW eff9f8 0e2e2c
    BAR 1a8079 0f5f5a ffffff
    BUTTON f4fbfb bfe3e0 0e2e2c
    FRAME 4f9994 ACCENT 107870 ffffff
    CONTENT ffffff 000000 LINK 0b6660
    RADIUS 4 GLOSS ON)
skin(hlong 98953 # light white
    WINDOW ffffff 202020
    BAR ffffff ffffff 202020
    BUTTON ffffff ffffff 202020
    FRAME d8d8d8 ACCENT 5a8fd0 000000
    CONTENT ffffff 111111 LINK 0b57a4
    RADIUS 0 GLOSS OFF)
skin(homestead 57181
    WINDOW f7f3e8 2f2a18
    BAR 6e6e44 54542f ffffff
    BUTTON faf6ea d8cfae 2f2a18
    FRAME 948a66 ACCENT 5c5c36 ffffff
    CONTENT fffdf6 1e1a0e LINK 5a4a10
    RADIUS 3 GLOSS OFF)
skin(insomnia 55708
    WINDOW 1b2236 dfe6f5
    BAR 27314d 161d30 e8eefc
    BUTTON 34406a 1e2742 f0f4ff
    FRAME 4a5680 ACCENT 3f5fb8 ffffff
    CONTENT 26304a dde4f4 LINK 9db8ff
    RADIUS 3 GLOSS ON)
skin(itunes 114355 # light grey
    WINDOW f2f2f2 111111
    BAR e6e6e6 a9a9a9 111111
    BUTTON fafafa bdbdbd 111111
    FRAME 7a7a7a ACCENT 2a4f80 ffffff
    CONTENT f3f3f3 000000 LINK 0a4a8c
    RADIUS 9 GLOSS OFF)
skin(longhorn 69948 # deep black
    WINDOW 0e0e10 f2f2f2
    BAR 2a2a2e 000000 ffffff
    BUTTON 3c3c42 0c0c0e ffffff
    FRAME 3a3a40 ACCENT 5b9be0 000000
    CONTENT 1e1e22 ececec LINK 7fb6ff
    RADIUS 4 GLOSS ON)
skin(office2007 30470 # bright white
    WINDOW ffffff 15253a
    BAR ffffff e9edf2 15253a
    BUTTON ffffff ffe08a 15253a
    FRAME d4a93b ACCENT 9a5500 ffffff
    CONTENT ffffff 000000 LINK 1b5aa6
    RADIUS 3 GLOSS ON)
skin(ouframe 53028
    WINDOW f0f3f6 10161c
    BAR 5a6978 3f4b57 ffffff
    BUTTON e8ecf0 b3bdc7 10161c
    FRAME 6c7a88 ACCENT 3f4b57 ffffff
    CONTENT ffffff 000000 LINK 1d4f80
    RADIUS 0 GLOSS OFF)
skin(pixos 48575
    WINDOW fef6f9 3a0f22
    BAR b83a72 8e2353 ffffff
    BUTTON fff8fb f2c7da 3a0f22
    FRAME c27a9a ACCENT a8305f ffffff
    CONTENT ffffff 000000 LINK 9c1f57
    RADIUS 6 GLOSS ON)
skin(qq2008 18188 # bright blue
    WINDOW eef7ff 06223f
    BAR 1f78c8 0a55a8 ffffff BAR_ACCENT eef7ff 06223f
    BUTTON ffffff 9fd0f8 06223f
    FRAME 3f8fd6 ACCENT 0a55a8 ffffff
    CONTENT ffffff 000000 LINK 0b57b0
    RADIUS 4 GLOSS ON)
skin(royale 37806 # light blue
    WINDOW eef5fc 10243c
    BAR f0f6fd b9d2ee 10243c
    BUTTON ffffff c2d8f0 10243c
    FRAME 7a9cc6 ACCENT 2f6db8 ffffff
    CONTENT f4f9ff 000000 LINK 0b4c9a
    RADIUS 3 GLOSS OFF)
skin(storm 37775
    WINDOW f0f3f6 0f1a24
    BAR 37475a 222e3c f0f4f8
    BUTTON e2e8ee aab6c2 0f1a24
    FRAME 5f6f80 ACCENT 37475a ffffff
    CONTENT ffffff 000000 LINK 1c4d7c
    RADIUS 2 GLOSS ON)
skin(wish 53108
    WINDOW faf6fd 2a1838
    BAR c4aee0 a387c8 000000
    BUTTON ffffff e1d1f0 2a1838
    FRAME a58cc0 ACCENT 7a52a8 ffffff
    CONTENT ffffff 000000 LINK 6b2fa0
    RADIUS 6 GLOSS ON)
skin(xmp 38082
    WINDOW 1f2a3a e6eef8
    BAR 3d5575 1c2a3d ffffff
    BUTTON 4b6a92 26384f ffffff
    FRAME 10161f ACCENT 6fa3e0 000000
    CONTENT 2c3b50 e6eef8 LINK 8cc4ff
    RADIUS 3 GLOSS ON)
