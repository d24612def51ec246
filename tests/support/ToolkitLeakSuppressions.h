#ifndef TOOLKITLEAKSUPPRESSIONS_H
#define TOOLKITLEAKSUPPRESSIONS_H

// The desktop libraries under the toolkit keep caches and connections for the
// life of the process and never free them; the leak checker of sanitized
// builds would fail every window test on them. Only leaks allocated inside
// those libraries are passed over: anything the game itself allocates and
// loses (a bitmap, a window, a config object) is still reported.
// Include this in exactly one source file of each window-test program.

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n"
           "leak:libglib-2.0.so\n"
           "leak:libgobject-2.0.so\n"
           "leak:libgio-2.0.so\n"
           "leak:libgtk-3.so\n"
           "leak:libgdk-3.so\n"
           "leak:libgdk_pixbuf-2.0.so\n"
           "leak:libfontconfig.so\n"
           "leak:libpango-1.0.so\n"
           "leak:libpangocairo-1.0.so\n"
           "leak:libpangoft2-1.0.so\n"
           "leak:libharfbuzz.so\n"
           "leak:libcairo.so\n"
           "leak:libX11.so\n"
           "leak:libatk-1.0.so\n"
           "leak:libatk-bridge-2.0.so\n"
           "leak:libatspi.so\n";
}

#endif
