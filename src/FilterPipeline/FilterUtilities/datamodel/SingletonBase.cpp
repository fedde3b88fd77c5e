// The singletons' states lie in one file, so that unloading ends them in a fixed order: the last one first.
#include "datamodel/NativeXmlConfigCpssOptionValueDictionary.h"
#include "datamodel/NativeXmlConfigFeatureDictionary.h"
#include "datamodel/NativeXmlConfigOptionValueDictionary.h"

template <>
SingletonBase<NativeXmlConfigFeatureDictionary>::State SingletonBase<NativeXmlConfigFeatureDictionary>::s_state{};

template <>
SingletonBase<NativeXmlConfigOptionValueDictionary>::State
    SingletonBase<NativeXmlConfigOptionValueDictionary>::s_state{};

template <>
SingletonBase<NativeXmlConfigCpssOptionValueDictionary>::State
    SingletonBase<NativeXmlConfigCpssOptionValueDictionary>::s_state{};
