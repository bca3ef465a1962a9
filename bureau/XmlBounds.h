#pragma once
// What any XML text a desk of the bureau reads may hold: a request of a few kilobytes could otherwise
// open to a tree of millions of nodes, or nest deeper than a parser's stack. Counted from the markup
// before a parser builds anything, or element by element while one streams a document by.

#include <cstddef>
#include <string>
#include <string_view>

namespace kwo::localbureau {

// Elements in one document a desk builds a tree of, and elements inside each other. A request's tree
// holds a few thousand elements; the forms of a month of many payees hold tens of millions, each no
// deeper than a dozen, and are streamed by rather than built.
inline constexpr size_t kMaxXmlElements = 2'000'000;
inline constexpr int kMaxXmlDepth = 64;

// Counts the elements of a document as a streaming parser meets them. A document of which the parser
// keeps nothing costs no memory by its elements: its bytes bound it, and `elementBound` may be left
// unbounded for it.
class XmlCount {
  public:
    static constexpr size_t kUnbounded = static_cast<size_t>(-1);

    explicit XmlCount(size_t elementBound = kMaxXmlElements) : elementBound_(elementBound) {}

    // False once the document is past either bound.
    bool Start() {
        ++elements_;
        ++depth_;
        return Within();
    }
    void End() { --depth_; }
    bool Within() const { return elements_ <= elementBound_ && depth_ <= kMaxXmlDepth; }

  private:
    size_t elementBound_;
    size_t elements_ = 0;
    int depth_ = 0;
};

// Whether the text's elements stay within the bounds, counted from its tags alone (a comment, a
// processing instruction, a CDATA section or a declaration is no element).
bool XmlWithinBounds(std::string_view xml);

// The bureau's words for a document past the bounds.
std::string XmlBoundsRefusal();

}  // namespace kwo::localbureau
