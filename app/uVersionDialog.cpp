#include "uVersionDialog.h"
