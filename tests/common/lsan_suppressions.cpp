// Leak-check suppressions for the test executables: memory that SDL, D-Bus (under SDL) and HarfBuzz (under
// SDL_ttf) keep for the whole process and never free, as libraries that are never shut down do.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libSDL2-2.0.so\n"
         "leak:libharfbuzz.so\n"
         "leak:libdbus-1.so\n";
}
