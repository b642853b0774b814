#include "Tovi.StyleBook.h"
