#include "catalogue/frage.h"

Katalog fragen;
bool debug = false;
