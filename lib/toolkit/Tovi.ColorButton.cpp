#include "Tovi.ColorButton.h"
