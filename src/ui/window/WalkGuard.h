// Counts the walks over the tree that are under way; while any is, the tree must stay in place.
#pragma once

class WalkGuard {
public:
    explicit WalkGuard(int& walks) : fWalks(walks) { ++fWalks; }
    ~WalkGuard() { --fWalks; }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;

private:
    int& fWalks;
};
