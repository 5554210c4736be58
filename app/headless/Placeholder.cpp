// Defines one global integer with the starting value zero.
int veltrane_headless_placeholder = 0;
