// Defines one global integer, zero at start-up, and no behaviour.
int veltrane_game_placeholder = 0;
