// SPDX-FileCopyrightText: 2027 Orvekta developers <orvekta@orvekta.example>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "uia_reader.h"

#include <cstdio>
#include <map>

#include "wide_text.h"

namespace {

// UI Automation's numbers, which no header of every mingw-w64 release has.
const CLSID automationClass = {0xff48dba4, 0x60ef, 0x4201, {0xaa, 0x87, 0x54, 0x10, 0x3e, 0xef, 0x59, 0x4e}};
enum Property : PROPERTYID {
    nameProperty = 30005,
    hasKeyboardFocusProperty = 30008,
    isOffscreenProperty = 30022,
    valueProperty = 30045,
    fullDescriptionProperty = 30159,
};

// Names for reports only: a type without an entry is still reported, by its number.
const std::map<int, std::string> controlTypeNames = {
    {50000, "Button"}, {50003, "ComboBox"}, {50004, "Edit"},     {50006, "Image"},   {50010, "MenuBar"},
    {50014, "ScrollBar"}, {50016, "Spinner"}, {50020, "Text"},   {50025, "Custom"},  {50026, "Group"},
    {50030, "Document"}, {50032, "Window"},  {50033, "Pane"},    {50037, "TitleBar"},
};

// Each Property needs an entry here, because property() looks its name up with at(), which throws
// when there is none.
const std::map<PROPERTYID, std::string> propertyNames = {
    {nameProperty, "Name"},           {hasKeyboardFocusProperty, "HasKeyboardFocus"},
    {isOffscreenProperty, "IsOffscreen"}, {valueProperty, "Value.Value"},
    {fullDescriptionProperty, "FullDescription"},
};

// A property as a screen reader asks for it; a failure, and a value of
// another type than the property's, is noted in the reading.
VARTYPE property(IUIAutomationElement *element, PROPERTYID id, VARTYPE type, VARIANT &value, Reading &reading)
{
    // Callers clear the variant whatever the outcome, so it must be valid even when the call below
    // fails.
    VariantInit(&value);
    // What GetCurrentPropertyValue gives, defaults included, through the
    // call that Wine 10 implements: its GetCurrentPropertyValue answers
    // E_NOTIMPL.
    const HRESULT result = element->GetCurrentPropertyValueEx(id, FALSE, &value);
    const std::string name = propertyNames.at(id);
    if (FAILED(result)) {
        reading.missing.push_back(name + ": " + hresultText(result));
        // Matches neither VT_BSTR nor VT_BOOL, so callers fall back to an empty string or false.
        return VT_EMPTY;
    }
    // VT_EMPTY, or the reserved "not supported" object: the element does
    // not support the property (Value.Value where there is no Value pattern).
    if (value.vt != type && value.vt != VT_EMPTY && value.vt != VT_UNKNOWN)
        reading.missing.push_back(name + ": a variant of type " + std::to_string(value.vt));
    // The type actually received, not the one asked for; callers must compare it before they touch
    // the union. They also own the value and have to clear it.
    return value.vt;
}

std::string stringProperty(IUIAutomationElement *element, PROPERTYID id, Reading &reading)
{
    VARIANT value;
    std::string text;
    if (property(element, id, VT_BSTR, value, reading) == VT_BSTR)
        text = utf8(value.bstrVal);
    // Frees the BSTR, so the text has to be converted before this.
    VariantClear(&value);
    return text;
}

bool boolProperty(IUIAutomationElement *element, PROPERTYID id, Reading &reading)
{
    VARIANT value;
    // VARIANT_TRUE is -1, not 1, hence the comparison with the constant. A failed read and a true
    // false both come out as false; only the entry in reading.missing tells them apart.
    const bool set = property(element, id, VT_BOOL, value, reading) == VT_BOOL && value.boolVal == VARIANT_TRUE;
    VariantClear(&value);
    return set;
}

std::string labelName(IUIAutomationElement *element, Reading &reading)
{
    ComPtr<IUIAutomationElement> label;
    const HRESULT result = element->get_CurrentLabeledBy(&label);
    if (FAILED(result)) {
        reading.missing.push_back("LabeledBy: " + hresultText(result));
        return {};
    }
    BSTR name = nullptr;
    // A call that succeeds without a label, like a label whose name cannot be read, gives an empty
    // text and adds nothing to the reading's missing entries.
    if (!label || FAILED(label->get_CurrentName(&name)))
        return {};
    const std::string text = utf8(name);
    // The caller owns a BSTR that a property getter returns, so it is freed here once its text is
    // converted.
    SysFreeString(name);
    return text;
}

std::string quoted(const std::string &text)
{
    // 2000! is 5736 digits: the report shows its start and its length.
    std::size_t shown = 64;
    std::string quote(1, '"');
    // Up to 128 bytes are quoted whole. Longer text keeps at most its first 64 bytes: 5736 digits
    // become 64 digits, "..." and "(5736 bytes)". If byte 64 is the second half of a two-byte
    // letter, the cut moves back to 63.
    if (text.size() <= 2 * shown)
        return quote.append(text).append(1, '"');
    // Cut between two UTF-8 characters, not inside one.
    while ((text[shown] & 0xc0) == 0x80)
        --shown;
    return quote.append(text, 0, shown).append("...\" (").append(std::to_string(text.size())).append(" bytes)");
}

} // namespace

std::string hresultText(HRESULT result)
{
    // "0x", eight digits and the terminator take 11 bytes, so 16 are enough; E_NOTIMPL reads
    // "0x80004001".
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lx", static_cast<unsigned long>(result));
    return text;
}

std::string controlTypeName(int controlType)
{
    const auto found = controlTypeNames.find(controlType);
    return found != controlTypeNames.end() ? found->second : "control type " + std::to_string(controlType);
}

// Empty texts and unset flags are left out, while the control type and name are shown even when
// the name is empty. Each failed read adds its own ending, such as "; no Name: 0x80004001".
std::string describe(const Reading &reading)
{
    std::string text = controlTypeName(reading.controlType) + " " + quoted(reading.name);
    if (!reading.value.empty())
        text += ", value " + quoted(reading.value);
    if (!reading.description.empty())
        text += ", description " + quoted(reading.description);
    if (!reading.labelName.empty())
        text += ", labelled by " + quoted(reading.labelName);
    if (reading.offscreen)
        text += ", offscreen";
    if (reading.focused)
        text += ", focused";
    for (const std::string &missing : reading.missing)
        text += "; no " + missing;
    return text;
}

// A failure is kept as text instead of thrown, and automation then stays null. The other methods
// dereference it without a test, so a caller has to look at the failure before using them.
UiaReader::UiaReader()
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const HRESULT result = CoCreateInstance(automationClass, nullptr, CLSCTX_INPROC_SERVER,
                                            __uuidof(IUIAutomation),
                                            reinterpret_cast<void **>(automation.GetAddressOf()));
    if (FAILED(result))
        failure = "CoCreateInstance(CUIAutomation) gave " + hresultText(result);
}

UiaReader::~UiaReader()
{
    // The interface must be released while COM is still initialised; left to the member's own
    // destructor, the release would come after CoUninitialize.
    automation.Reset();
    CoUninitialize();
}

ComPtr<IUIAutomationElement> UiaReader::window(HWND hwnd, std::string &error) const
{
    ComPtr<IUIAutomationElement> element;
    const HRESULT result = automation->ElementFromHandle(hwnd, &element);
    // Success with a null element counts as a failure too, and then the error shows a success
    // code. On success error is left untouched, so callers test the returned pointer.
    if (FAILED(result) || !element)
        error = "ElementFromHandle gave " + hresultText(result);
    return element;
}

// The root itself is not in the result. An empty list can mean no children or no walker; only
// error tells which.
std::vector<ComPtr<IUIAutomationElement>> UiaReader::descendants(IUIAutomationElement *root, std::string &error) const
{
    std::vector<ComPtr<IUIAutomationElement>> found;
    ComPtr<IUIAutomationTreeWalker> walker;
    const HRESULT result = automation->get_ControlViewWalker(&walker);
    if (FAILED(result) || !walker)
        error = "get_ControlViewWalker gave " + hresultText(result);
    else
        walk(walker.Get(), root, found);
    return found;
}

// Goes depth first and adds a parent before its children, so the list follows the tree's order.
// The recursion is as deep as the tree. The results of the walker's calls are not looked at: a
// null pointer ends a level.
void UiaReader::walk(IUIAutomationTreeWalker *walker, IUIAutomationElement *parent,
                     std::vector<ComPtr<IUIAutomationElement>> &found) const
{
    ComPtr<IUIAutomationElement> child;
    walker->GetFirstChildElement(parent, &child);
    while (child) {
        found.push_back(child);
        walk(walker, child.Get(), found);
        // The current child has to stay referenced while its sibling is asked for, so the answer
        // goes into a pointer of its own.
        ComPtr<IUIAutomationElement> next;
        walker->GetNextSiblingElement(child.Get(), &next);
        child = next;
    }
}

ComPtr<IUIAutomationElement> UiaReader::focused(std::string &error) const
{
    ComPtr<IUIAutomationElement> element;
    // The focus is that of the whole desktop, so the element may belong to another program's
    // window.
    const HRESULT result = automation->GetFocusedElement(&element);
    if (FAILED(result) || !element)
        error = "GetFocusedElement gave " + hresultText(result);
    return element;
}

// Reads on after a failure: each property that fails adds its entry to missing and keeps its
// default, so a reading may be partial. The values come from separate calls to a live element and
// can stem from slightly different moments.
Reading UiaReader::read(IUIAutomationElement *element) const
{
    Reading reading;
    CONTROLTYPEID controlType = 0;
    const HRESULT result = element->get_CurrentControlType(&controlType);
    if (FAILED(result))
        reading.missing.push_back("ControlType: " + hresultText(result));
    reading.controlType = controlType;
    reading.name = stringProperty(element, nameProperty, reading);
    reading.value = stringProperty(element, valueProperty, reading);
    reading.description = stringProperty(element, fullDescriptionProperty, reading);
    reading.offscreen = boolProperty(element, isOffscreenProperty, reading);
    reading.focused = boolProperty(element, hasKeyboardFocusProperty, reading);
    reading.labelName = labelName(element, reading);
    return reading;
}
