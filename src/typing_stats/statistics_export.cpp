#include "typing_stats/statistics_export.h"
