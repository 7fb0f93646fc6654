#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/nrbf/Model.h"

// Building blocks of the stored shapes: the objects the .NET formatter records for
// a class, a boxed value and a generic list, and strict readers of the same.
namespace shell::shapes {

namespace nrbf = engine::nrbf;

// What a stream lacks to be the expected shape; the codecs turn it into their error.
struct ShapeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

inline constexpr std::string_view kSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// "System.Collections.Generic.List`1[[Move, <library>]]"
std::string ListClassName(std::string_view itemType, std::string_view itemLibrary);

// A document under construction. Ids only need to be distinct: the writer hands
// out its own in the order the formatter would.
class Builder {
public:
    nrbf::ObjectRef Add(nrbf::Object object);
    // A list as List<T> holds it: the item array at the capacity that growing by one
    // item at a time reaches, its count and a version of one per added item.
    nrbf::ObjectRef AddList(std::string listClass, const nrbf::TypeInfo& itemsType, nrbf::ArrayObject items);
    nrbf::Document Take(nrbf::ObjectRef root);

private:
    nrbf::Document document_;
    nrbf::ObjectId next_ = 1;
};

// The item capacity List<T> has after `count` single additions.
std::int32_t GrownCapacity(std::size_t count);

nrbf::Member Int32Member(std::string name, std::int32_t value);
nrbf::Member SingleMember(std::string name, float value);
// A member declared as object that holds a boxed primitive or nothing.
nrbf::Member BoxedMember(std::string name, std::optional<nrbf::Primitive> value);

// Readers; each throws ShapeError naming the member or class at fault.
const nrbf::ClassObject& ExpectClass(const nrbf::Document& document, const nrbf::Value& value,
                                     std::string_view name);
const nrbf::ClassObject& ExpectRootClass(const nrbf::Document& document, std::string_view name);
std::int32_t ExpectInt32(const nrbf::ClassObject& object, std::string_view member);
float ExpectSingle(const nrbf::ClassObject& object, std::string_view member);
std::optional<std::int32_t> ExpectBoxedInt32(const nrbf::Document& document, const nrbf::ClassObject& object,
                                             std::string_view member);
std::optional<bool> ExpectBoxedBoolean(const nrbf::Document& document, const nrbf::ClassObject& object,
                                       std::string_view member);

// The first _size items of a List<T> whose item type's name is `itemType` (any
// library). `readItem` gets each of them.
void ExpectList(const nrbf::Document& document, const nrbf::Value& list, std::string_view itemType,
                const std::function<void(const nrbf::Value&, std::int32_t index)>& readItem);

}  // namespace shell::shapes
