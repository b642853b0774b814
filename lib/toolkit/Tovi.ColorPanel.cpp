#include "Tovi.ColorPanel.h"
