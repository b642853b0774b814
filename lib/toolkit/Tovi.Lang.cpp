#include "Tovi.Lang.h"
