'use strict';
// What a request's document may cost the fake's one thread, checked before
// validation. Validation compares every two fields that answer under the same
// name, in the same place of the reply, arguments printed each time: a
// document of a thousand repeated fields took seconds, and every other request
// waited. So a document is refused unless its text, its lines, its tokens,
// its names, its selections (fragments counted where they are spread), its
// depth, those pairs and the arguments they print stay within LIMITS. The
// app's largest document (about 700 characters besides the texts a player
// types, one line, 120 tokens, 90 selections, 5 deep, a field repeated once)
// is far inside every limit; the worst one they let through holds the thread
// for a tenth of a second or so (bench/esports-fake, docs/PERFORMANCE.md).

const graphql = require('graphql');

const LIMITS = Object.freeze({
  // Characters of the document's text: whatever a player types goes in
  // whole (the app's checks type names of 100,000 characters).
  length: 1024 * 1024,
  // Line breaks of the text (a CR LF pair is one): for each error in a
  // reply the library counts the lines before the place it names (the app
  // writes a document on one line).
  lines: 1000,
  // Tokens of the text (the parser stops counting there).
  tokens: 4000,
  // Characters of one name (a field, alias, argument, variable, fragment,
  // type or directive; the schema's longest has 30): a name goes into the
  // reply once for every item of a list it is asked under, and into every
  // message that names it, as one undefined variable is named once for each
  // operation that spreads it.
  name: 128,
  // Fields, fragment spreads and inline fragments, each fragment counted as
  // often as it is spread.
  selections: 500,
  // Fields nested in fields.
  depth: 16,
  // Pairs of fields validation compares: fields that answer under the same
  // name in the same place of the reply, nested ones included.
  pairs: 300,
  // Characters of arguments those comparisons print: each field's arguments
  // once for every other field it is compared with.
  comparedArguments: 256 * 1024,
});

function refusal(message) {
  return new graphql.GraphQLError(message, { extensions: { code: 400 } });
}

// The selections of a set with every fragment spread in place, as one list of
// fields per response name (inline fragments and spreads dissolved). Counts
// each selection on `budget` and throws once it runs out, so that fragments
// spread in fragments cost no more than the limit to count.
function fieldsByName(selectionSet, fragments, budget, spreading) {
  const byName = new Map();
  const add = (set) => {
    for (const selection of set.selections) {
      if (--budget.selections < 0) {
        throw refusal(`the document has more than ${budget.limit} selections (fragments counted where spread)`);
      }
      if (selection.kind === graphql.Kind.FIELD) {
        const name = selection.alias ? selection.alias.value : selection.name.value;
        if (!byName.has(name)) byName.set(name, []);
        byName.get(name).push(selection);
      } else if (selection.kind === graphql.Kind.INLINE_FRAGMENT) {
        add(selection.selectionSet);
      } else if (selection.kind === graphql.Kind.FRAGMENT_SPREAD) {
        const fragment = fragments.get(selection.name.value);
        // A missing or cyclic fragment is validation's to report.
        if (!fragment || spreading.has(fragment)) continue;
        spreading.add(fragment);
        add(fragment.selectionSet);
        spreading.delete(fragment);
      }
    }
  };
  add(selectionSet);
  return byName;
}

// Characters of a field's arguments as written.
function argumentsLength(field) {
  const list = field.arguments || [];
  return list.length ? list[list.length - 1].loc.end - list[0].loc.start : 0;
}

// Line breaks of `text` as the library counts lines: CR LF, LF or CR.
function lineBreaks(text) {
  let count = 0;
  for (let i = 0; i < text.length; i += 1) {
    const c = text.charCodeAt(i);
    if (c === 10 || (c === 13 && text.charCodeAt(i + 1) !== 10)) count += 1;
  }
  return count;
}

// Throws a GraphQLError (code 400) when a name is longer than its limit.
function checkNames(document, limits) {
  graphql.visit(document, {
    Name(node) {
      if (node.value.length > limits.name) {
        throw refusal(`the document has a name longer than ${limits.name} characters`);
      }
    },
  });
}

// The parsed document. Lists nested inside an argument a few thousand deep
// (within the tokens) take the parser past its stack: refused as such.
function parseOrRefuse(text, limits) {
  try {
    return graphql.parse(text, { maxTokens: limits.tokens });
  } catch (error) {
    if (error instanceof RangeError) throw refusal('the document nests too deeply to be read');
    throw error;
  }
}

// Throws a GraphQLError (code 400) when the document is past a limit.
function checkShape(document, limits) {
  const fragments = new Map();
  for (const definition of document.definitions) {
    if (definition.kind === graphql.Kind.FRAGMENT_DEFINITION) fragments.set(definition.name.value, definition);
  }
  const budget = { selections: limits.selections, limit: limits.selections };
  let pairs = 0;
  let compared = 0;
  // Each place of the reply once: the fields under one name are merged, as
  // validation merges them, and their selections looked at together.
  const visit = (selectionSets, depth) => {
    if (depth > limits.depth) throw refusal(`the document nests fields deeper than ${limits.depth}`);
    const merged = new Map();
    for (const set of selectionSets) {
      for (const [name, fields] of fieldsByName(set, fragments, budget, new Set())) {
        if (!merged.has(name)) merged.set(name, []);
        merged.get(name).push(...fields);
      }
    }
    for (const fields of merged.values()) {
      pairs += fields.length * (fields.length - 1) / 2;
      if (pairs > limits.pairs) {
        throw refusal(`the document repeats fields too often: more than ${limits.pairs} pairs answer under one name`);
      }
      if (fields.length > 1) {
        compared += (fields.length - 1) * fields.reduce((sum, field) => sum + argumentsLength(field), 0);
        if (compared > limits.comparedArguments) {
          throw refusal(`the document repeats fields with too long arguments: more than ${limits.comparedArguments} ` +
            'characters of them to compare');
        }
      }
      const below = fields.filter((field) => field.selectionSet).map((field) => field.selectionSet);
      if (below.length) visit(below, depth + 1);
    }
  };
  for (const definition of document.definitions) {
    if (definition.selectionSet) visit([definition.selectionSet], 1);
  }
}

// The document of `text`, parsed; throws a GraphQLError when the text is past
// a limit or does not parse.
function parseWithinLimits(text, limits = LIMITS) {
  if (text.length > limits.length) {
    throw refusal(`the document is longer than ${limits.length} characters`);
  }
  if (lineBreaks(text) > limits.lines) throw refusal(`the document has more than ${limits.lines} line breaks`);
  const document = parseOrRefuse(text, limits);
  checkNames(document, limits);
  checkShape(document, limits);
  return document;
}

module.exports = { LIMITS, parseWithinLimits };
