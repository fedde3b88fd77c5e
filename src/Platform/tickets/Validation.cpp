/*
 * Merges a delta, a base and the default ticket into one ticket that the printer can carry out,
 * and records whether anything had to give way. The capabilities lead the walk: for each offered
 * feature that the delta or base mentions, and each parameter that applies, the sources are asked
 * in order of precedence until one fits. Options come first, because the ones chosen decide which
 * parameters are needed. Carried parameters and properties are copied without being checked
 * against the capabilities. Two further functions cut a ticket to a scope and read a number from
 * its selected option.
 */
#include "tickets/Validation.h"

#include "kernel/Unicode.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <map>
#include <set>

namespace Platform::Tickets
{
namespace
{

// Programs that measure paper in inches or points are off by a fraction of a millimetre.
constexpr double kMediaSizeToleranceMicrons = 500;

// Nothing else of a merged ticket can outgrow the capabilities, and filters search that ticket on every page.
constexpr std::size_t kMaxProperties = 1000;

// The vendor's settings travel in these parameters whether or not a printer defines them.
constexpr std::string_view kCarriedParameters[] = {"JobNoravClientJobData2Parameters", "JobNoravCompleteDocSettings",
                                                   "JobNoravDriverData", "JobNoravJtifJobTicket",
                                                   "JobNoravPublicDocSettings"};

// What the delta, the base and the defaults have for one setting, in that order; null where one has nothing.
using Sources = std::array<const Item*, 3>;

// Moves all three sources down to the same child, so that their order of precedence also holds for
// nested features. A source that lacks the child becomes null and stays so further down.
Sources Descend(Sources sources, Kind kind, const Name& name)
{
    for (const Item*& source : sources)
    {
        source = source ? source->Find(kind, name) : nullptr;
    }
    return sources;
}

// The source that holds if it is valid.
const Item* Requested(const Sources& sources)
{
    return sources[0] ? sources[0] : sources[1];
}

bool IsMediaSize(const Name& scoredProperty)
{
    return scoredProperty.uri == kKeywords && scoredProperty.local.starts_with("MediaSize");
}

bool Agree(const Item& offered, const Value* requested)
{
    // An offered score without a value, such as one that only refers to a parameter, agrees with
    // nothing.
    if (!offered.value || !requested)
    {
        return false;
    }
    const std::optional<double> first = offered.value->Number();
    const std::optional<double> second = requested->Number();
    if (first && second)
    {
        // Numbers are compared as numbers, so "1" agrees with "1.0". A media size of 215900 also
        // agrees with 216000, which is 100 away, and a difference of exactly 500 still passes.
        return std::abs(*first - *second) <= (IsMediaSize(offered.name) ? kMediaSizeToleranceMicrons : 0);
    }
    return offered.value->text == requested->text && offered.value->uri == requested->uri;
}

// Every offered score must be in the request, while extra scores in the request do no harm. An
// option without scores is ruled out first, because all_of holds for an empty list and the option
// would match any request.
bool HasSameScores(const Item& offered, const Item& requested)
{
    const std::vector<const Item*> scores = offered.All(Kind::ScoredProperty);
    return !scores.empty() && std::all_of(scores.begin(), scores.end(), [&](const Item* score) {
        return Agree(*score, requested.ValueOf(Kind::ScoredProperty, score->name));
    });
}

// The names of the items of one kind, at any depth.
std::set<Name> NamesIn(const Item& item, Kind kind)
{
    std::set<Name> names;
    for (const Item& child : item.children)
    {
        // The search stops at an item of the wanted kind and goes deeper only below the others.
        names.merge(child.kind == kind ? std::set{child.name} : NamesIn(child, kind));
    }
    return names;
}

std::optional<double> Limit(const Item& definition, const char* property)
{
    return definition.NumberOf(Kind::Property, FrameworkName(property));
}

std::optional<Value> FitNumber(const Item& definition, const Value& value, const std::string& type)
{
    const std::optional<double> requested = value.Number();
    if (!requested)
    {
        return std::nullopt;
    }
    const double least = Limit(definition, "MinValue").value_or(INT_MIN);
    const double most = Limit(definition, "MaxValue").value_or(INT_MAX);
    const double step = Limit(definition, "Multiple").value_or(0);

    // Rounds to the step before the limits are applied, so the limits win: with a Multiple of 5
    // and a MaxValue of 98, a request for 99 becomes 100 and then 98.
    double number = step > 0 ? std::round(*requested / step) * step : *requested;
    // Unlike std::clamp, this order of max and min is defined even when MinValue exceeds MaxValue;
    // MinValue then wins.
    number = std::max(least, std::min(most, type == "integer" ? std::round(number) : number));

    // Adding zero turns a negative zero into a plain one.
    std::array<char, std::numeric_limits<double>::max_exponent10 * 2> digits{};
    // In fixed format the largest double has 309 digits and the smallest has some 320 zeros after
    // the point, so either fits the buffer of 616 characters.
    const auto written = std::to_chars(digits.begin(), digits.end(), number + 0.0, std::chars_format::fixed);
    return Value{type, std::string(digits.begin(), written.ptr)};
}

// Cuts a text to MaxLength and refuses one that is shorter than MinLength, since nothing sensible
// could be added. Lengths count code points and not bytes, so no UTF-8 sequence is split: with a
// MaxLength of 3, "Größe" becomes "Grö", which is 4 bytes long.
std::optional<Value> FitText(const Item& definition, Value value)
{
    const double longest = Limit(definition, "MaxLength").value_or(INT_MAX);
    std::size_t end = 0;
    double length = 0;
    for (; end < value.text.size() && length < longest; ++length)
    {
        NextCodePoint(value.text, end);
    }
    value.text.resize(end);
    return length >= Limit(definition, "MinLength").value_or(0) ? std::optional(value) : std::nullopt;
}

// The nearest value that the definition allows, if there is one.
std::optional<Value> Fit(const Item& definition, const Value& value)
{
    const Value* dataType = definition.ValueOf(Kind::Property, FrameworkName("DataType"));
    if (dataType && (dataType->text == "integer" || dataType->text == "decimal"))
    {
        return FitNumber(definition, value, dataType->text);
    }
    // The vendor's texts are encoded, and their limits are those of what they encode.
    return definition.name.uri == kPrivateKeywords ? value : FitText(definition, value);
}

// Serves for one run over one set of tickets. The steps share the growing result and the conflict
// flag, and Select leaves values behind for ChooseValue. Capabilities and tickets are only
// referred to, so they must outlive the run.
class Validator
{
public:
    Validator(const Item& capabilities, const Sources& tickets) : m_capabilities(capabilities), m_tickets(tickets)
    {
        for (const Item* ticket : {m_tickets[0], m_tickets[1]})
        {
            for (const Item* parameter : ticket->All(Kind::ParameterInit))
            {
                // emplace keeps an entry that is already there, so the delta, which goes first,
                // wins over the base, and the first of two equal names in one ticket wins as well.
                m_requestedParameters.emplace(parameter->name, parameter);
            }
        }
    }

    ValidTicket Run()
    {
        // The order matters. AddParameters reads from the result which parameters the chosen
        // options refer to, AddCarriedParameters skips what is already there, and
        // NoteDroppedSettings needs all settings in place to see which are absent.
        AddFeatures(m_capabilities, m_tickets, m_result);
        AddParameters();
        AddCarriedParameters();
        NoteDroppedSettings();
        AddProperties();
        return {std::move(m_result), m_conflict};
    }

private:
    void AddFeatures(const Item& offeredParent, const Sources& parents, Item& result)
    {
        for (const Item* offered : offeredParent.All(Kind::Feature))
        {
            const Sources features = Descend(parents, Kind::Feature, offered->name);
            // The defaults do not count as a request, so a feature that only they mention stays
            // out of the merged ticket.
            if (Requested(features))
            {
                Item feature{Kind::Feature, offered->name};
                AddOptions(*offered, features, feature);
                AddFeatures(*offered, features, feature);
                result.children.push_back(std::move(feature));
            }
        }
    }

    // Takes the options of the first source that has at least one match, in the order delta, base,
    // defaults.
    void AddOptions(const Item& offered, const Sources& features, Item& result)
    {
        for (const Item* feature : features)
        {
            if (feature && AddMatchingOptions(offered, *feature, result))
            {
                // Falling back is a conflict only if a source was passed over: when the delta does
                // not mention the feature, the base is what was requested.
                m_conflict |= feature != Requested(features);
                return;
            }
        }
        if (const Item* first = offered.First(Kind::Option))
        {
            // No source has a usable option, so the first offered one is taken. The empty request
            // supplies no values for its parameters, and ChooseValue has to find them elsewhere.
            result.children.push_back(Select(*first, {}));
            m_conflict = true;
        }
    }

    // No more options are looked at than the feature can take.
    bool AddMatchingOptions(const Item& offered, const Item& feature, Item& result)
    {
        // A feature takes one option unless it says PickMany.
        const std::size_t most = offered.Says("SelectionType", "PickMany") ? offered.All(Kind::Option).size() : 1;
        const std::set<Name> scoreNames = NamesIn(offered, Kind::ScoredProperty);
        const std::vector<const Item*> options = feature.All(Kind::Option);

        std::set<const Item*> chosen;
        for (std::size_t i = 0; i < std::min(most, options.size()); ++i)
        {
            const Item requested = WithReferencesResolved(*options[i], scoreNames);
            const Item* match = MatchOption(offered, requested);
            // insert tells whether the match is new, so two requested options that lead to the
            // same offered one are added once.
            if (match && chosen.insert(match).second)
            {
                result.children.push_back(Select(*match, requested));
            }
        }
        // The numbers differ if an option had no match, repeated an earlier match or went beyond
        // the limit: two options for a feature that takes one give 1 against 2.
        m_conflict |= chosen.size() != options.size();
        return !chosen.empty();
    }

    // The option reduced to the scores that the feature's options have, each with its value in place of a reference.
    Item WithReferencesResolved(const Item& option, const std::set<Name>& scoreNames) const
    {
        Item resolved{Kind::Option, option.name};
        for (const Name& name : scoreNames)
        {
            if (const Item* score = option.Find(Kind::ScoredProperty, name))
            {
                const Item* reference = score->First(Kind::ParameterRef);
                const Item* parameter = reference ? RequestedParameter(reference->name) : nullptr;
                // The parameter comes from the delta or else the base, whichever ticket holds the
                // option, so a delta can change the dimensions of a custom size that the base
                // selected. If neither sets it, the score's own value remains.
                resolved.children.push_back({Kind::ScoredProperty, name, parameter ? parameter->value : score->value});
            }
        }
        return resolved;
    }

    // The offered option as a ticket holds it. Where it takes parameters, the request's scores are their values.
    Item Select(const Item& offered, const Item& requested)
    {
        Item option{Kind::Option, offered.name};
        for (const Item* score : offered.All(Kind::ScoredProperty))
        {
            // The score is copied as the printer offers it, reference included. A requested value
            // goes into the parameter and not into the score.
            option.children.push_back(*score);
            const Item* reference = score->First(Kind::ParameterRef);
            const Value* value = requested.ValueOf(Kind::ScoredProperty, score->name);
            if (reference && value)
            {
                m_optionParameters.children.push_back({Kind::ParameterInit, reference->name, *value});
            }
        }
        return option;
    }

    // A parameter that options refer to goes with them; any other stays if asked for or unconditionally mandatory.
    void AddParameters()
    {
        const std::set<Name> ofOptions = NamesIn(m_capabilities, Kind::ParameterRef);
        // The first set holds what any option refers to, the second what the chosen ones do. The
        // width of a custom size is therefore dropped once a fixed size is selected, even if a
        // ticket still carries it.
        const std::set<Name> needed = NamesIn(m_result, Kind::ParameterRef);
        for (const Item* definition : m_capabilities.All(Kind::ParameterDef))
        {
            const Name& name = definition->name;
            const bool wanted = ofOptions.contains(name)
                                    ? needed.contains(name)
                                    : RequestedParameter(name) || definition->Says("Mandatory", "Unconditional");
            if (std::optional<Value> value = wanted ? ChooseValue(*definition) : std::nullopt)
            {
                m_result.children.push_back({Kind::ParameterInit, name, std::move(value)});
            }
        }
    }

    // Tries the value that came with a chosen option, then delta, base and defaults, and last the
    // definition's own default. The first that can be fitted is returned; if none can, the
    // parameter is left out.
    std::optional<Value> ChooseValue(const Item& definition)
    {
        const Sources sources = Descend(m_tickets, Kind::ParameterInit, definition.name);
        const std::array candidates{m_optionParameters.Find(Kind::ParameterInit, definition.name), sources[0],
                                    sources[1], sources[2],
                                    definition.Find(Kind::Property, FrameworkName("DefaultValue"))};
        for (const Item* candidate : candidates)
        {
            if (!candidate)
            {
                continue;
            }
            std::optional<Value> value = candidate->value ? Fit(definition, *candidate->value) : std::nullopt;
            // A candidate that is unusable or had to be altered is a conflict, but another
            // spelling of the same number is not: "010" becomes "10" without one, while 150 cut to
            // a maximum of 100 sets the flag.
            m_conflict |=
                !value || (value->text != candidate->value->text && !HaveSameNumber(*value, *candidate->value));
            if (value)
            {
                return value;
            }
        }
        return std::nullopt;
    }

    static bool HaveSameNumber(const Value& first, const Value& second)
    {
        // The first test is needed because two empty optionals compare equal, which would make any
        // two texts the same number.
        return first.Number() && first.Number() == second.Number();
    }

    void AddCarriedParameters()
    {
        for (const std::string_view local : kCarriedParameters)
        {
            const Name name{kPrivateKeywords, std::string(local)};
            const Item* parameter = RequestedParameter(name);
            // Skips a parameter that the printer defines and that AddParameters has already
            // fitted.
            if (parameter && !m_result.Find(Kind::ParameterInit, name))
            {
                m_result.children.push_back({Kind::ParameterInit, name, parameter->value});
            }
        }
    }

    // Looks for top-level settings of the delta and base that have no counterpart in the result,
    // such as a feature that the printer does not offer. Properties are exempt, since they are
    // added only afterwards.
    void NoteDroppedSettings()
    {
        for (const Item* ticket : {m_tickets[0], m_tickets[1]})
        {
            m_conflict |= std::any_of(ticket->children.begin(), ticket->children.end(), [&](const Item& item) {
                return item.kind != Kind::Property && !m_result.Find(item.kind, item.name);
            });
        }
    }

    // Properties describe the job and ask nothing of the printer.
    void AddProperties()
    {
        std::set<Name> added;
        for (const Item* ticket : {m_tickets[0], m_tickets[1]})
        {
            for (const Item* property : ticket->All(Kind::Property))
            {
                // The delta goes first, so its property replaces the base's one of the same name
                // as a whole; their contents are not merged.
                if (added.insert(property->name).second)
                {
                    AddProperty(*property, m_result);
                }
            }
        }
    }

    // Queries search a ticket at any depth, so a setting hidden in a property would be found without being validated.
    void AddProperty(const Item& property, Item& result)
    {
        // The count covers nested properties too. Those past the thousandth are dropped along with
        // what they hold.
        if (++m_propertyCount > kMaxProperties)
        {
            m_conflict = true;
            return;
        }
        Item copy{Kind::Property, property.name, property.value};
        for (const Item* child : property.All(Kind::Property))
        {
            AddProperty(*child, copy);
        }
        result.children.push_back(std::move(copy));
    }

    const Item* RequestedParameter(const Name& name) const
    {
        const auto found = m_requestedParameters.find(name);
        return found == m_requestedParameters.end() ? nullptr : found->second;
    }

    const Item& m_capabilities;
    Sources m_tickets;
    std::map<Name, const Item*> m_requestedParameters;
    // Holds the values that requested options gave for parameters, as children so that Find works
    // on them. It never becomes part of the ticket.
    Item m_optionParameters;
    Item m_result;
    std::size_t m_propertyCount = 0;
    bool m_conflict = false;
};

} // namespace

ValidTicket MergeAndValidate(const Item& capabilities, const Item& defaults, const Item& base, const Item& delta)
{
    // The order of this list is the order of precedence that Requested and the loops over the
    // sources rely on.
    return Validator(capabilities, {&delta, &base, &defaults}).Run();
}

Item WithinScope(Item ticket, EPrintTicketScope scope)
{
    // Only the names at the top level are tested, and nested items stay or go with their parent.
    std::erase_if(ticket.children, [&](const Item& item) { return !IsInScope(item.name, scope); });
    return ticket;
}

// Follows the first option of a feature to one of its scores. If the score refers to a parameter,
// the number is that of the ticket's ParameterInit, as for a custom media size. A missing step or
// a value that is not a number gives nothing.
std::optional<double> SelectedNumber(const Item& ticket, const Name& feature, const Name& scoredProperty)
{
    const Item* selection = ticket.Find(Kind::Feature, feature);
    const Item* option = selection ? selection->First(Kind::Option) : nullptr;
    const Item* score = option ? option->Find(Kind::ScoredProperty, scoredProperty) : nullptr;
    if (!score)
    {
        return std::nullopt;
    }
    const Item* reference = score->First(Kind::ParameterRef);
    return reference ? ticket.NumberOf(Kind::ParameterInit, reference->name)
                     : option->NumberOf(Kind::ScoredProperty, scoredProperty);
}

const Item* MatchOption(const Item& offeredFeature, const Item& option)
{
    // A name settles it, except that a fixed media size is what it measures.
    const Item* named = option.name == Name{} ? nullptr : offeredFeature.Find(Kind::Option, option.name);
    const bool isMediaSize = offeredFeature.name == Keyword("PageMediaSize");
    // An option that refers to parameters has no fixed measures to compare, so its name is enough.
    // For a fixed size, a request named ISOA4 that measures 215900 by 279400 goes on to the search
    // by scores.
    if (named && (!isMediaSize || HasSameScores(*named, option) || !NamesIn(*named, Kind::ParameterRef).empty()))
    {
        return named;
    }
    for (const Item* offered : offeredFeature.All(Kind::Option))
    {
        if (HasSameScores(*offered, option))
        {
            return offered;
        }
    }
    // No option has the requested scores, so the name decides after all, also for a media size
    // requested without scores. Without a known name this is null.
    return named;
}

} // namespace Platform::Tickets
