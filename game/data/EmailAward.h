// The awards a mail can carry: five fixed pairs of gold and power, by id. A won battle queues
// one of them (100001 to 100005) in the record's emailRewardList.
#pragma once

#include <vector>

struct MailReward {
    int GoodType = 0;  // 1 gold, 2 power
    int num = 0;
};

struct MailAward {
    int id = 0;
    std::vector<MailReward> reward;  // gold first, then power
};

// The table in id order.
const std::vector<MailAward>& EmailAward();
// The award with that id, or nullptr.
const MailAward* findMailAward(int id);
