#include "typing_stats/user_statistics.h"
