# The program's icon MAINICON, a 32 x 32 image in the 16-colour palette, as the
# resource :/icons/MAINICON.xpm of the program.
qt_add_resources(tallymere "icon" PREFIX "/icons" FILES MAINICON.xpm)
