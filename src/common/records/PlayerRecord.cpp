#include "common/records/PlayerRecord.h"

// The field list must add up to the record length; a mistake here would shift every
// field after it in the file.
static_assert(25 + 25 + 4 + 25 + 25 + 14 + 50 + 20 + 20 + 30 + 2 + 50 + 14 + 7 * 2 + 200 + 50 + 50 + 50 +
                  4 * 2 + 2 + 3 * 2 + 24 ==
              PlayerRecord::Length);
