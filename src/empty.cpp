// Keeps a library buildable while its directory has no sources of its own.
