#pragma once
// A list of up to 65,536 floats (dash patterns and other number lists).

#include <QString>

#include <cstddef>
#include <vector>

class TQvGDIFloatList {
  public:
    static constexpr size_t MaxCount = 65536;

    size_t Count() const { return FItems.size(); }
    float operator[](size_t index) const { return FItems[index]; }
    const std::vector<float>& Items() const { return FItems; }
    // Values beyond MaxCount are dropped.
    void SetItems(std::vector<float> items);
    void Add(float value);
    void Clear() { FItems.clear(); }
    // The numbers separated by single spaces.
    QString AsString() const;
    bool operator==(const TQvGDIFloatList&) const = default;

  private:
    std::vector<float> FItems;
};
