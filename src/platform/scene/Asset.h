// A named piece of authored data that is no object: a skill, an item, a quest, a table. Assets are loaded once, never
// change, and outlive every world, so `const T*` is the way to refer to one.
#pragma once

#include <cstdint>
#include <string>

namespace qinglan {

class Fields;
class Validation;

class Asset {
public:
    Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;
    virtual ~Asset() = default;

    // As for Component.
    virtual void Describe(Fields&) {}
    virtual void OnValidate(Validation&) {}

    // For an asset whose fields are consulted while other assets are read.
    virtual bool IsReadFirst() const { return false; }

    // Names, and their hashes, are unique within a family. By default each class is a family of its own.
    virtual std::string family() const;
    virtual std::string DuplicateNameError() const;

    const std::string& name() const { return _name; }
    int32_t hash() const { return _hash; }

private:
    friend class ContentLoader;

    std::string _name;
    int32_t _hash = 0;
};

// How a record names its template: only the hash is compared and sent, and the template is looked up once, when the
// key is made. A hash that names no template is kept, so that the record can fail when it is used.
template <class T>
class AssetKey {
public:
    AssetKey() = default;
    AssetKey(const T& asset) : _asset(&asset), _hash(asset.hash()) {}
    AssetKey(int32_t hash, const T* asset) : _asset(asset), _hash(hash) {}

    int32_t value() const { return _hash; }
    const T* asset() const { return _asset; }

    bool operator==(const AssetKey& other) const { return _hash == other._hash; }

private:
    const T* _asset = nullptr;
    int32_t _hash = 0;
};

}  // namespace qinglan
