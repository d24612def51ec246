/*
 * The toolkit's macro supplies main, which creates and runs a QuorvApp.
 */
#include "QuorvApp.h"

wxIMPLEMENT_APP(QuorvApp);
