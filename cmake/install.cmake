# (nothing here yet)
