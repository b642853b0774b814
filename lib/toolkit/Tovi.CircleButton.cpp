#include "Tovi.CircleButton.h"
