#include "Tovi.AniIndicator.h"
