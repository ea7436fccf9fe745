// The five mail awards: gold and power.
#include "data/EmailAward.h"

// Keeps the mail awards in one static table, which the lookup scans by id, returning a pointer
// into it or null for an unknown id.
const std::vector<MailAward>& EmailAward() {
    static const std::vector<MailAward> emailAward = {
        {100001, {{1, 100}, {2, 2}}}, {100002, {{1, 150}, {2, 1}}}, {100003, {{1, 50}, {2, 1}}},
        {100004, {{1, 200}, {2, 1}}}, {100005, {{1, 100}, {2, 3}}},
    };
    return emailAward;
}

const MailAward* findMailAward(int id) {
    for (const MailAward& award : EmailAward())
        if (award.id == id) return &award;
    return nullptr;
}
