#pragma once
// Element and attribute names repeat in every document the program reads.
// Each copy of an ordinary QString costs an atomic reference count, and a
// large document copies its names hundreds of thousands of times. Names
// kept here for the life of the process are handed out as QStrings over
// raw data, whose copies count nothing. The pool stops growing at a fixed
// size, so input with endless distinct names costs bounded memory; names
// met after that stay ordinary strings.

#include <QString>
#include <QStringView>

namespace xmldom {

// The pooled form of `name`: a string over data that is never freed, or
// `name` itself once the pool is full. Safe from any thread.
QString pooledName(const QString& name);
// The same for short attribute values ("edit", "1", colours), from a pool
// of their own, so that values filling theirs never crowd out names.
QString pooledValue(const QString& value);

} // namespace xmldom
