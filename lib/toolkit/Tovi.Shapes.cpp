#include "Tovi.Shapes.h"
