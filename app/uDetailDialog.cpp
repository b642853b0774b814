#include "uDetailDialog.h"
