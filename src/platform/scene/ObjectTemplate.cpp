/*
 * Builds the numbered parts of a template and copies them into new objects. AddPart creates the
 * parts, Seal then records the address of each described field, and CopyFields fills an instance
 * from those addresses. AddComponents must have run on a copy before CopyFields, which walks the
 * components it made. Links between parts are led to the handle with the same part number.
 */
#include "platform/scene/ObjectTemplate.h"

#include <algorithm>

#include "platform/base/Text.h"
#include "platform/scene/Fields.h"

namespace qinglan {
namespace {

class AddressCollector final : public Fields {
public:
    std::vector<const void*> addresses;

private:
    void Visit(const FieldInfo& field) override { addresses.push_back(field.address); }
};

class FieldCopier final : public Fields {
public:
    FieldCopier(const std::vector<const void*>& sources, const Relinker& relink) : _sources(sources), _relink(relink) {}

private:
    void Visit(const FieldInfo& field) override {
        // Sources are matched by position alone, so Describe must visit the same fields in the
        // same order for the model and the copy. Relinking comes second because a copied link
        // still leads into the template.
        field.kind.copy(field.address, _sources.at(_next++));
        field.kind.relink(field.address, _relink);
    }

    const std::vector<const void*>& _sources;
    const Relinker& _relink;
    size_t _next = 0;
};

}  // namespace

Object& ObjectTemplate::AddPart(Object* parent) {
    Object& object = *_parts.emplace_back(Part{std::make_unique<Object>()}).object;
    object._source = this;
    object._sourcePart = partCount() - 1;
    object.SetParent(parent);
    // Parts must be added depth first for index to end to span a subtree: root, A, A's child and B
    // end at 4, 3, 3 and 4, as adding B raises only B and the root.
    for (const Object* above = &object; above; above = above->parent()) _parts[above->_sourcePart].end = partCount();
    return object;
}

void ObjectTemplate::Seal() {
    _hash = StableHash(name());
    for (Part& part : _parts) {
        const std::vector<Component*>& components = part.object->components();
        part.heldBack = part.object->parent() && std::ranges::any_of(components, &Component::IsHeldBackInScenes);
        for (Component* component : components) {
            AddressCollector collector;
            component->Describe(collector);
            part.fields.push_back(std::move(collector.addresses));
        }
    }
}

void ObjectTemplate::AddComponents(int index, Object& copy) const {
    const Object& model = part(index);
    copy.name = model.name;
    copy.tag = model.tag;
    copy.layer = model.layer;
    copy.depth = model.depth;
    copy._localPosition = model._localPosition;
    copy._localRotation = model._localRotation;
    copy._localScale = model._localScale;
    copy._source = this;
    copy._sourcePart = index;
    copy.SetActive(model._activeSelf);
    // Added in the model's order, so that a link's component index also holds in the copy.
    for (const Component* component : model.components()) copy.Add(component->type()).SetEnabled(component->enabled());
}

void ObjectTemplate::CopyFields(int index, Object& copy, std::span<const std::shared_ptr<Handle>> handles) const {
    const Relinker relink = [&](AnyRef& link) {
        if (const Object* target = link.object()) link.Redirect(handles[target->sourcePart()]);
    };
    for (Component* component : copy.components()) {
        FieldCopier copier{_parts[index].fields[component->index()], relink};
        component->Describe(copier);
    }
}

}  // namespace qinglan
