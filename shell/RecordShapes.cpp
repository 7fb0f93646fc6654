/*
 * Builds and checks the object graphs of serialised .NET records. On the way out, a Builder
 * numbers each object as it is added, objects refer to one another by those ids, and Take hands
 * over the finished document. On the way in, the Expect functions follow references from the root
 * and check class, member and type before giving out a value. A mismatch throws ShapeError with a
 * text that names what was expected, so callers need no checks of their own for shape.
 */
#include "shell/RecordShapes.h"

#include <algorithm>
#include <bit>

namespace shell::shapes {
namespace {

// The part of a .NET list's type name that comes before its item type; `1 is the number of type
// parameters.
constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";

// A member that is absent is an error, unlike one that is present and null. The reference points
// into the object, so it must not outlive it.
const nrbf::Member& ExpectMember(const nrbf::ClassObject& object, std::string_view member) {
    const nrbf::Member* found = object.Find(member);
    if (!found) throw ShapeError(object.name + " has no member " + std::string(member));
    return *found;
}

// Type names here begin with a vowel sound only for A, E, I and O ("a UserData").
std::string WithArticle(std::string_view name) {
    const bool vowel = !name.empty() && std::string_view("AEIO").find(name.front()) != std::string_view::npos;
    return (vowel ? "an " : "a ") + std::string(name);
}

// Used for error texts only. The kinds are tried in turn, and whatever is none of them is reported
// as a string.
std::string Describe(const nrbf::Document& document, const nrbf::Value& value) {
    if (std::holds_alternative<nrbf::Null>(value)) return "null";
    if (const auto* primitive = std::get_if<nrbf::Primitive>(&value))
        return WithArticle(nrbf::PrimitiveTypeName(primitive->type));
    if (const auto* object = document.Get<nrbf::ClassObject>(value)) return WithArticle(object->name);
    if (document.Get<nrbf::ArrayObject>(value)) return "an array";
    return "a string";
}

// The type must match exactly and nothing is converted: an Int32 is refused where a Single is
// expected, even if its number would fit.
const nrbf::Primitive& ExpectPrimitive(const nrbf::ClassObject& object, std::string_view member,
                                       nrbf::PrimitiveType type) {
    const nrbf::Member& found = ExpectMember(object, member);
    const auto* primitive = std::get_if<nrbf::Primitive>(&found.value);
    if (!primitive || primitive->type != type)
        throw ShapeError(object.name + "." + std::string(member) + " is not " +
                         WithArticle(nrbf::PrimitiveTypeName(type)));
    return *primitive;
}

// Here null is a valid answer and comes back as nullptr, while a missing member or another type
// still throws.
const nrbf::Primitive* ExpectBoxed(const nrbf::Document& document, const nrbf::ClassObject& object,
                                   std::string_view member, nrbf::PrimitiveType type) {
    const nrbf::Member& found = ExpectMember(object, member);
    if (std::holds_alternative<nrbf::Null>(found.value)) return nullptr;
    const auto* primitive = std::get_if<nrbf::Primitive>(&found.value);
    if (!primitive || primitive->type != type)
        throw ShapeError(object.name + "." + std::string(member) + " holds " +
                         Describe(document, found.value) + ", not " +
                         WithArticle(nrbf::PrimitiveTypeName(type)) + " or nothing");
    return primitive;
}

}  // namespace

// For item type "Foo" in library "Bar" this ends in "[[Foo, Bar]]"; ExpectList relies on the comma
// that follows the item type.
std::string ListClassName(std::string_view itemType, std::string_view itemLibrary) {
    return std::string(kListPrefix) + std::string(itemType) + ", " + std::string(itemLibrary) + "]]";
}

// Ids follow the order of adding, so an object must be added before another can hold its
// reference.
nrbf::ObjectRef Builder::Add(nrbf::Object object) {
    const nrbf::ObjectId id = next_++;
    document_.objects.emplace(id, std::move(object));
    return {id};
}

// The document is moved out, so the builder is spent afterwards.
nrbf::Document Builder::Take(nrbf::ObjectRef root) {
    document_.root = root.id;
    return std::move(document_);
}

// Follows the growth of a .NET list filled one item at a time: empty has no room, the first item
// makes room for 4, and each overflow doubles it. So 3 items give 4, 5 give 8 and 9 give 16.
std::int32_t GrownCapacity(std::size_t count) {
    if (count == 0) return 0;
    return static_cast<std::int32_t>(std::max<std::size_t>(4, std::bit_ceil(count)));
}

// Adds two objects, the array and the list that refers to it. Five items give an array of length 8
// with _size 5, and _version 5 as after five single additions.
nrbf::ObjectRef Builder::AddList(std::string listClass, const nrbf::TypeInfo& itemsType,
                                 nrbf::ArrayObject items) {
    // The count is taken first, because the items are moved away below.
    const auto count = static_cast<std::int32_t>(items.items.size());
    items.length = GrownCapacity(items.items.size());
    const nrbf::ObjectRef array = Add(std::move(items));
    return Add(nrbf::ClassObject{
        std::move(listClass),
        {},
        {{"_items", itemsType, array}, Int32Member("_size", count), Int32Member("_version", count)}});
}

nrbf::Member Int32Member(std::string name, std::int32_t value) {
    return {std::move(name), nrbf::TypeInfo::Of(nrbf::PrimitiveType::Int32), nrbf::Primitive::Int32(value)};
}

nrbf::Member SingleMember(std::string name, float value) {
    return {std::move(name), nrbf::TypeInfo::Of(nrbf::PrimitiveType::Single), nrbf::Primitive::Single(value)};
}

// The member is declared as a plain object, so it can hold either a value or null; ExpectBoxed
// reads the same form.
nrbf::Member BoxedMember(std::string name, std::optional<nrbf::Primitive> value) {
    return {std::move(name), nrbf::TypeInfo::AnyObject(),
            value ? nrbf::Value{*value} : nrbf::Value{nrbf::Null{}}};
}

// Only the class name is compared, not the library. A null or a reference to something else fails
// in the same way as a wrong name.
const nrbf::ClassObject& ExpectClass(const nrbf::Document& document, const nrbf::Value& value,
                                     std::string_view name) {
    const auto* object = document.Get<nrbf::ClassObject>(value);
    if (!object || object->name != name)
        throw ShapeError("expected " + WithArticle(name) + ", found " + Describe(document, value));
    return *object;
}

const nrbf::ClassObject& ExpectRootClass(const nrbf::Document& document, std::string_view name) {
    // The root is stored as a bare id, so it is wrapped as a reference to pass through the same
    // check.
    return ExpectClass(document, nrbf::ObjectRef{document.root}, name);
}

std::int32_t ExpectInt32(const nrbf::ClassObject& object, std::string_view member) {
    // Dereferencing relies on ExpectPrimitive having thrown already for any type but Int32.
    return *ExpectPrimitive(object, member, nrbf::PrimitiveType::Int32).AsInt32();
}

float ExpectSingle(const nrbf::ClassObject& object, std::string_view member) {
    return *ExpectPrimitive(object, member, nrbf::PrimitiveType::Single).AsSingle();
}

std::optional<std::int32_t> ExpectBoxedInt32(const nrbf::Document& document, const nrbf::ClassObject& object,
                                             std::string_view member) {
    const nrbf::Primitive* value = ExpectBoxed(document, object, member, nrbf::PrimitiveType::Int32);
    // An empty result means the member was null; a wrong type has thrown before this.
    return value ? value->AsInt32() : std::nullopt;
}

std::optional<bool> ExpectBoxedBoolean(const nrbf::Document& document, const nrbf::ClassObject& object,
                                       std::string_view member) {
    const nrbf::Primitive* value = ExpectBoxed(document, object, member, nrbf::PrimitiveType::Boolean);
    return value ? value->AsBoolean() : std::nullopt;
}

// Hands the items to readItem in order, with their index. An exception from readItem ends the
// walk.
void ExpectList(const nrbf::Document& document, const nrbf::Value& value, std::string_view itemType,
                const std::function<void(const nrbf::Value&, std::int32_t index)>& readItem) {
    // The closing comma keeps a longer type name from matching: "Foo," does not fit a list of
    // "FooBar". What follows it, the item's library, is left open.
    const std::string prefix = std::string(kListPrefix) + std::string(itemType) + ",";
    const auto* found = document.Get<nrbf::ClassObject>(value);
    if (!found || !found->library.empty() || !found->name.starts_with(prefix))
        throw ShapeError("expected a list of " + std::string(itemType) + ", found " +
                         Describe(document, value));
    const nrbf::ClassObject& list = *found;
    const nrbf::Member& itemsMember = ExpectMember(list, "_items");
    const auto* items = document.Get<nrbf::ArrayObject>(itemsMember.value);
    if (!items)
        throw ShapeError("the list's _items is " + Describe(document, itemsMember.value) + ", not an array");
    const std::int32_t size = ExpectInt32(list, "_size");
    // The array may be longer than the list, since spare room counts in its length: _size 5 with
    // length 8 is valid, and slots 5 to 7 are not read. A _size of 9 would run past the end and is
    // refused.
    if (size < 0 || size > items->length)
        throw ShapeError("the list's _size " + std::to_string(size) + " does not fit its " +
                         std::to_string(items->length) + " items");
    for (std::int32_t i = 0; i < size; ++i) readItem(items->At(i), i);
}

}  // namespace shell::shapes
