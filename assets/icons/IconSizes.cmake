# The sizes of the icon (assets/icons/hicolor, every one installed in the desktop's theme) that
# each edition carries itself: two sets, as the two ask for different ones.
#
# The desktop window's, embedded in the programs: what a title bar and a task bar ask for, 128
# serving them at scale factor 2 and more. Qt hands every size to the window manager as the
# window is shown, and 256 pixels a side would cost that start four times what 128 do.
set(TRAINER_WINDOW_ICON_SIZES 16 32 48 128)
# The site's: a tab (32), the index's list (48), a touch screen's home (128) and an installed
# app's window and launcher (256; a browser asks a manifest for one of 144 or more).
set(TRAINER_SITE_ICON_SIZES 32 48 128 256)
