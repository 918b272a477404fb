# The program's icon MAINICON, a 32 x 32 image in the 16-colour palette, built
# into the program as "icons/MAINICON.xpm".
tallymere_embed(tallymere icons MAINICON.xpm)
