// The view node that shows an item, as far as the model needs it: its icon.
#pragma once

class ItemNode {
public:
    virtual void SetImageIndex(int index) = 0;

protected:
    ~ItemNode() = default;
};
