#pragma once
// The skin embedded in the program: pictures, icon and sound cues under :/skin/.

namespace skin {

/// Makes sure the embedded skin is registered; harmless to call more than once.
/// Needed only where a static link might have dropped the resources' initialiser.
void Init_Resources();

}  // namespace skin
